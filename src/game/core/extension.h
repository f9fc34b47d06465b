#pragma once
// Small helpers that several subsystems share.
#include "engine/base/log.h"
#include "engine/base/random.h"

#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace fv {

class Extension {
public:
    template <typename Container>
    static bool HaveIndex(const Container* array, int index) {
        return array && !array->empty() && index >= 0 && static_cast<size_t>(index) < array->size();
    }
    template <typename Container>
        requires(!std::is_pointer_v<Container>)
    static bool HaveIndex(const Container& array, int index) {
        return HaveIndex(&array, index);
    }

    /// One of "_abcdefghijklmnopqrstuvwxyz1234567890", uniformly.
    static std::string GetRandomLetter();

    /// A decimal int (optional sign, blanks around allowed); 0 with a warning when it is not one.
    static int ToInt(const std::string& text);

    /// A copy of `length` elements from `index` (to the end when length < 0); throws out_of_range.
    template <typename T>
    static std::vector<T> SubArrayDeepClone(const std::vector<T>& array, int index, int length = -1) {
        if (index < 0 || static_cast<size_t>(index) > array.size()) {
            throw std::out_of_range("SubArrayDeepClone: index " + std::to_string(index));
        }
        size_t count = length < 0 ? array.size() - index : static_cast<size_t>(length);
        if (index + count > array.size())
            throw std::out_of_range("SubArrayDeepClone: length " + std::to_string(length));
        return std::vector<T>(array.begin() + index, array.begin() + index + count);
    }
};

}  // namespace fv
