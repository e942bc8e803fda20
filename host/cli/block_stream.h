// A stream that gathers what is written to another, one that writes each
// piece at once (standard error), and passes it on in blocks: a run that
// names a message a line for a long song costs a few writes, not several a
// line. What is gathered goes on when the block is full, on flush, and
// when the stream ends.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>

namespace zphost {

class BlockStream final : public std::ostream {
public:
    explicit BlockStream(std::ostream& to) : std::ostream(&buffer_), buffer_(to) {}
    ~BlockStream() override { buffer_.pubsync(); }

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(std::ostream& to) : to_(to) { setp(block_, block_ + sizeof block_); }

    protected:
        int_type overflow(int_type c) override {
            if (sync() != 0) return traits_type::eof();
            if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
            return traits_type::not_eof(c);
        }
        int sync() override {
            to_.write(pbase(), pptr() - pbase());
            setp(block_, block_ + sizeof block_);
            return to_.flush() ? 0 : -1;
        }

    private:
        std::ostream& to_;
        char block_[1 << 16];
    };

    Buffer buffer_;
};

}  // namespace zphost
