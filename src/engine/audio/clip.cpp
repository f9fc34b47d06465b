/*
 * Turns a folder of recipe files into rendered 16-bit clips and keeps them in one process-wide map
 * by name. LoadLibrary works in three stages: it parses every file, renders the recipes on several
 * threads, then adds the clips on the calling thread, so an error in the first two leaves the map
 * untouched. Clips are handed out as shared pointers to const, so one that is replaced or cleared
 * lives on while a voice holds it. The map has no lock, and the render threads do not touch it.
 */
#include "engine/audio/clip.h"

#include "engine/audio/synth.h"
#include "engine/base/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fv {

namespace {

// The transparent comparison lets Find and Exists search with a string_view without building a
// string.
std::map<std::string, ClipRef, std::less<>>& Library() {
    static std::map<std::string, ClipRef, std::less<>> library;
    return library;
}

std::vector<int16_t> Pcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace

ClipRef AudioClip::Find(std::string_view name) {
    auto& library = Library();
    auto found = library.find(name);
    if (found == library.end()) throw std::out_of_range(fmt::format("no sound named \"{}\"", name));
    return found->second;
}

bool AudioClip::Exists(std::string_view name) {
    return Library().contains(name);
}

void AudioClip::LoadLibrary(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) throw std::runtime_error("no sounds folder at " + folder);
    for (auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes a duplicate name report the same pair of files
    // each time.
    std::sort(files.begin(), files.end());
    // Every file is checked before any clip is replaced, so a bad edit leaves the old sounds playing.
    std::vector<synth::Recipe> recipes;
    std::map<std::string, std::string> seenIn;
    for (auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string file = "sounds/" + path.filename().string();
        for (auto& recipe : synth::ParseRecipes(text.str(), file)) {
            // Covers this load alone, so a name already in the library is no clash and its clip is
            // replaced.
            auto [at, fresh] = seenIn.emplace(recipe.name, file);
            if (!fresh) throw synth::RecipeError(file, recipe.name, "is already a sound in " + at->second);
            recipes.push_back(std::move(recipe));
        }
    }
    // Rendering is pure and the longest part of the game's start, so the recipes share the cores.
    std::vector<ClipRef> clips(recipes.size());
    std::atomic<size_t> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            // The atomic counter gives each index to one worker, and each worker writes only its
            // own elements of clips, so these need no lock.
            for (size_t i = next++; i < recipes.size(); i = next++) clips[i] = FromRecipe(recipes[i]);
        } catch (...) {
            // An exception leaving a thread would end the program, so the first is kept for the
            // caller. Moving next to the end stops the other workers after their current recipe.
            std::lock_guard lock(failed);
            if (!failure) failure = std::current_exception();
            next = recipes.size();
        }
    };
    // hardware_concurrency may return 0. The calling thread is one of the workers, so 8 means 7
    // new threads.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
    for (auto& clip : clips) Add(clip);
    log::Info("[Audio] {} sounds from {} files", clips.size(), files.size());
}

void AudioClip::Add(ClipRef clip) {
    Library()[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioClip::Names() {
    std::vector<std::string> names;
    for (auto& [name, clip] : Library()) names.push_back(name);
    return names;
}

void AudioClip::ClearLibrary() {
    Library().clear();
}

ClipRef AudioClip::FromRecipe(const synth::Recipe& recipe) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = recipe.name;
    clip->frequency_ = synth::kSynthRate;
    clip->loops_ = recipe.loop;
    clip->pitchJitter_ = recipe.pitchJitter;
    clip->volumeJitter_ = recipe.volumeJitter;
    for (int v = 0; v < recipe.variants; ++v) clip->variants_.push_back(Pcm(synth::RenderRecipe(recipe, v)));
    return clip;
}

ClipRef AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->variants_.push_back(Pcm(samples));
    return clip;
}

std::vector<float> AudioClip::samples(int variant) const {
    // at() throws std::out_of_range for a variant that does not exist.
    const std::vector<int16_t>& pcm = variants_.at(static_cast<size_t>(variant));
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32767.0f;
    return out;
}

float AudioClip::length(int variant) const {
    // 22050 samples at 44100 Hz last 0.5 s.
    return static_cast<float>(variants_.at(static_cast<size_t>(variant)).size()) / static_cast<float>(frequency_);
}

}  // namespace fv
