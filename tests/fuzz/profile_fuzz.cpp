// The profile file and backend chunk readers take any bytes: they parse or refuse, never crash, and a
// profile that parses packs and merges again.
#include "game/core/json_converter.h"
#include "game/core/profile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (auto profile = fv::JsonConverterForPlayerData::DeserializeProfile(text)) {
            if (profile->playerData_) {
                for (auto& record : *profile->playerData_) {
                    if (!record) continue;
                    try {
                        record->GetValueType();
                        record->GetValueAsType<int>();
                    } catch (const fv::SaveValueError&) {
                    }
                }
            }
            try {
                fv::Profile copy(profile->Data());
            } catch (const fv::ProfileTooLarge&) {
            }
            profile->CreateInstance();
        }
    } catch (const fv::JsonError&) {
    }
    fv::Profile merged("fuzz");
    try {
        merged.SetData({{"username", text}, {"playerData0", text}});
    } catch (const fv::JsonError&) {
    }
    return 0;
}
