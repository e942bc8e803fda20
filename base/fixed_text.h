// A short NUL-terminated text held inline, so that formatting a value or a
// label never touches the heap.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zpxg {

template <std::size_t Capacity>
class FixedText {
public:
    // Only the terminator is written: the bytes behind it are never read,
    // and forms hold hundreds of these.
    FixedText() { data_[0] = '\0'; }
    explicit FixedText(std::string_view text) { Assign(text); }

    // Keeps what fits and always leaves a NUL behind the text.
    void Assign(std::string_view text) {
        size_ = text.size() < Capacity ? text.size() : Capacity;
        std::memcpy(data_, text.data(), size_);
        data_[size_] = '\0';
    }
    void Append(std::string_view text) {
        const std::size_t room = Capacity - size_;
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(data_ + size_, text.data(), n);
        size_ += n;
        data_[size_] = '\0';
    }

    const char* c_str() const { return data_; }
    std::string_view view() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return Capacity; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    char data_[Capacity + 1];
    std::size_t size_ = 0;
};

}  // namespace zpxg
