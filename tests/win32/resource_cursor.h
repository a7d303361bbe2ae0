// Reads the little-endian fields of a compiled resource one after the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace fokuro::testing {

// A name in a resource: either a number (written 0xFFFF, number) or a zero-ended string.
using NameOrNumber = std::variant<std::wstring, unsigned>;

class ResourceCursor {
 public:
  explicit ResourceCursor(std::span<const std::byte> bytes, std::size_t offset = 0)
      : m_bytes(bytes), m_offset(offset) {}

  std::size_t Offset() const { return m_offset; }
  bool AtEnd() const { return m_offset >= m_bytes.size(); }

  template <typename T>
  T Read() {
    if (m_offset + sizeof(T) > m_bytes.size()) {
      throw std::out_of_range("resource ends early");
    }
    T value;
    std::memcpy(&value, m_bytes.data() + m_offset, sizeof(T));
    m_offset += sizeof(T);
    return value;
  }

  std::wstring ReadString() {
    std::wstring text;
    for (wchar_t c = static_cast<wchar_t>(Read<std::uint16_t>()); c != L'\0';
         c = static_cast<wchar_t>(Read<std::uint16_t>())) {
      text += c;
    }
    return text;
  }

  NameOrNumber ReadNameOrNumber() {
    const auto first = Read<std::uint16_t>();
    if (first == 0xFFFF) {
      return unsigned{Read<std::uint16_t>()};
    }
    m_offset -= sizeof(std::uint16_t);
    return ReadString();
  }

  void Skip(std::size_t count) { m_offset += count; }
  // Fields of dialog items and version nodes start on 32-bit boundaries.
  void AlignTo4() { m_offset = (m_offset + 3) & ~std::size_t{3}; }

 private:
  std::span<const std::byte> m_bytes;
  std::size_t m_offset;
};

}  // namespace fokuro::testing
