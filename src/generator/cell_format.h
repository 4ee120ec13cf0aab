#pragma once

#include <cstddef>
#include <cstdint>

namespace gridora {

// The longest cell text: "-2147483648".
inline constexpr std::size_t kMaxCellChars = 11;

// Writes the decimal text of a tile number at out (a "-" for negatives, no
// leading zeros, "0" for zero) and returns the end. out needs kMaxCellChars.
char* formatCell(char* out, std::int32_t value) noexcept;

// The single-digit cells of words drawn with a factor from 0 to 10: one
// character per word, written to out.
void formatDigitCells(char* out, const std::uint32_t* words, std::size_t count,
                      std::int32_t factor) noexcept;

} // namespace gridora
