/*
 * Passes a stream's text on line by line, keeping only the lines that open with the prefix. The
 * constructor puts the filter in place of the stream's buffer and the destructor puts the old one
 * back. Every write in between ends in xsputn, which carries its state from one call to the next.
 */
#include "host/cli/quiet_errors.h"

#include <cstring>
#include <string_view>

namespace zphost {

namespace {

// How each line of an error or a warning begins.
constexpr std::string_view kKept = "zphost: ";

}  // namespace

QuietErrors::QuietErrors(std::ostream& stream) : stream_(stream), was_(stream.rdbuf()), filter_(was_) {
    stream_.flush();
    stream_.rdbuf(&filter_);
}

QuietErrors::~QuietErrors() {
    stream_.flush();
    stream_.rdbuf(was_);
}

QuietErrors::Filter::int_type QuietErrors::Filter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize QuietErrors::Filter::xsputn(const char* s, std::streamsize n) {
    std::streamsize at = 0;
    while (at < n) {
        // A line may arrive in pieces, so its first characters wait in start_ until they differ
        // from the prefix or fill its 8 characters: "zpx" is dropped at its third, and a line
        // shorter than the prefix at its newline.
        if (line_ == Line::Deciding) {
            const char c = s[at++];
            start_ += c;
            if (c == '\n' || start_.size() > kKept.size() || kKept.compare(0, start_.size(), start_) != 0) {
                line_ = c == '\n' ? Line::Deciding : Line::Dropped;
                start_.clear();
            } else if (start_.size() == kKept.size()) {
                if (to_->sputn(start_.data(), static_cast<std::streamsize>(start_.size())) !=
                    static_cast<std::streamsize>(start_.size()))
                    return at - 1;
                line_ = Line::Kept;
                start_.clear();
            }
            continue;
        }
        // The rest of a line decided: written through or passed over to its end.
        const void* end = std::memchr(s + at, '\n', static_cast<std::size_t>(n - at));
        const std::streamsize through = end ? static_cast<const char*>(end) - s + 1 : n;
        if (line_ == Line::Kept && to_->sputn(s + at, through - at) != through - at) return at;
        at = through;
        if (end) line_ = Line::Deciding;
    }
    return n;
}

}  // namespace zphost
