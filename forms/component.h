// Ownership as the dialogs' toolkit has it: a component may own others, and
// destroying it destroys them, newest first. A component destroyed earlier
// leaves its owner's list by itself.
#pragma once

namespace forms {

class Component {
public:
    explicit Component(Component* owner);
    virtual ~Component();

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* Owner() const { return owner_; }

protected:
    // Destroys the owned components now, for an owner that must outlive them.
    void DestroyOwned();

private:
    void Adopt(Component* child);
    void Release(Component* child);

    Component* owner_ = nullptr;
    Component* firstOwned_ = nullptr;  // newest first
    Component* nextSibling_ = nullptr;
};

}  // namespace forms
