// --quiet: standard error keeps the lines of errors and warnings, which
// begin "zphost: ", and drops the rest (each change a step made, what a song
// gave up, the counts of a decoded file), for scripts that want to hear of a
// fault alone.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace zphost {

// While it lives, `stream` (standard error) passes on only the lines that
// begin "zphost: "; it ends as it began.
class QuietErrors {
public:
    explicit QuietErrors(std::ostream& stream);
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    class Filter final : public std::streambuf {
    public:
        explicit Filter(std::streambuf* to) : to_(to) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override { return to_ ? to_->pubsync() : 0; }

    private:
        enum class Line { Deciding, Kept, Dropped };
        std::streambuf* to_;
        Line line_ = Line::Deciding;
        std::string start_;  // the line's first characters, until they decide it
    };

    std::ostream& stream_;
    std::streambuf* was_;
    Filter filter_;
};

}  // namespace zphost
