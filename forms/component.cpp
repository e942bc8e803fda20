/*
 * Threads owned components through an intrusive list: construction links a component at its
 * owner's head, destruction deletes what it owns, then unlinks it.
 */
#include "forms/component.h"

namespace forms {

Component::Component(Component* owner) : owner_(owner) {
    if (owner_) owner_->Adopt(this);
}

Component::~Component() {
    DestroyOwned();
    if (owner_) owner_->Release(this);
}

void Component::DestroyOwned() {
    while (firstOwned_) delete firstOwned_;  // each one releases itself
}

void Component::Adopt(Component* child) {
    child->nextSibling_ = firstOwned_;
    firstOwned_ = child;
}

void Component::Release(Component* child) {
    // Walking the links, not the nodes, unlinks the head without a special case.
    for (Component** link = &firstOwned_; *link; link = &(*link)->nextSibling_) {
        if (*link == child) {
            *link = child->nextSibling_;
            return;
        }
    }
}

}  // namespace forms
