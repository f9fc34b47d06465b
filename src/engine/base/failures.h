#pragma once
// Failures that the program survives. An exception that leaves an engine callback or a routine is
// caught by the frame loop (Uncaught); game code that catches and carries on does so through Guard
// (Caught). Both are logged and counted, and a test or a driver run fails on any it did not expect.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace fv {

class Failures {
public:
    static void Uncaught(std::string_view where, const std::exception_ptr& error);
    static void Caught(std::string_view where, const std::exception_ptr& error);

    static int Count();         // every failure so far
    static int Unexpected();    // those not covered by an Expect
    static void Expect(int n);  // the next n failures are part of what is being tested
    static void Reset();
    static std::string Last();  // the description of the latest failure, empty when none

    static std::string Describe(const std::exception_ptr& error);
};

/// Runs `body`; an exception from it is logged and counted as caught, and false comes back.
template <typename F>
bool Guard(std::string_view where, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        Failures::Caught(where, std::current_exception());
        return false;
    }
}

}  // namespace fv
