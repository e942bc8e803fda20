// An event handler bound to a member function of a form, without allocation.
#pragma once

namespace zpxg::forms {

class Handler {
public:
    Handler() = default;

    template <auto Method, class Form>
    static Handler Bind(Form* self) {
        Handler h;
        h.self_ = self;
        h.call_ = [](void* p) { (static_cast<Form*>(p)->*Method)(); };
        return h;
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()() const {
        if (call_) call_(self_);
    }

private:
    void* self_ = nullptr;
    void (*call_)(void*) = nullptr;
};

}  // namespace zpxg::forms
