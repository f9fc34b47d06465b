/*
 * Turns each reported exception into a log line and a set of counters shared by the whole process.
 * Both kinds of report go through Record, which first uses up any expected failures and counts the
 * rest as unexpected.
 */
#include "engine/base/failures.h"

#include "engine/base/log.h"

#include <stdexcept>

namespace fv {
namespace {

struct Counts {
    int total = 0;
    int unexpected = 0;
    int expected = 0;
    std::string last;
};

Counts& State() {
    static Counts counts;
    return counts;
}

void Record(const char* kind, std::string_view where, const std::exception_ptr& error) {
    auto& counts = State();
    ++counts.total;
    counts.last = std::string(where) + ": " + Failures::Describe(error);
    // After Expect(2), three failures log two lines as info and one as an error; Count gives 3 and
    // Unexpected 1.
    if (counts.expected > 0) {
        --counts.expected;
        log::Info("[Failures] {} in {} (expected): {}", kind, where, Failures::Describe(error));
        return;
    }
    ++counts.unexpected;
    log::Error("[Failures] {} in {}: {}", kind, where, Failures::Describe(error));
}

}  // namespace

void Failures::Uncaught(std::string_view where, const std::exception_ptr& error) {
    Record("uncaught", where, error);
}
void Failures::Caught(std::string_view where, const std::exception_ptr& error) {
    Record("caught", where, error);
}
int Failures::Count() {
    return State().total;
}
int Failures::Unexpected() {
    return State().unexpected;
}
void Failures::Expect(int n) {
    State().expected += n;
}
std::string Failures::Last() {
    return State().last;
}
// Also drops expectations not yet used up and the last description.
void Failures::Reset() {
    State() = {};
}

std::string Failures::Describe(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        // An exception_ptr can't be inspected directly; rethrowing it is how its type and text are
        // reached.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace fv
