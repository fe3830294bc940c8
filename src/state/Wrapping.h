#pragma once

#include <cstdint>

// Stored values and the chosen level number are 32-bit and wrap at their
// ends; the sums go through unsigned arithmetic, which wraps by definition,
// and back (modulo 2^32), so that no value can overflow a signed int.
namespace Wrapping {

constexpr std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace Wrapping
