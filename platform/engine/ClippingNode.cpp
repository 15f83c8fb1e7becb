/*
 * Keeps a retained stencil node in step with the clipping node by forwarding enter, exit and
 * cleanup to it. The running() checks keep the stencil from being entered or exited twice.
 */
#include "platform/engine/ClippingNode.h"

#include <cstdio>

namespace eng {

ClippingNode* ClippingNode::make(Node* stencil) {
    ClippingNode* c = make_ref<ClippingNode>();
    c->set_stencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::set_stencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, since that release could otherwise drop the
    // last reference to the new one.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->running()) stencil_->on_exit();
        stencil_->release();
    }
    stencil_ = stencil;
    // A stencil set while this node runs has missed its on_enter(), so it is entered here.
    if (stencil_ && running_ && !stencil_->running()) stencil_->on_enter();
}

void ClippingNode::on_enter() {
    Node::on_enter();
    if (stencil_ && !stencil_->running()) stencil_->on_enter();
}

void ClippingNode::on_exit() {
    if (stencil_ && stencil_->running()) stencil_->on_exit();
    Node::on_exit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::describe(std::string& out) const {
    Node::describe(out);
    char buf[64];
    std::snprintf(buf, sizeof buf, " alpha_threshold=%g", alpha_threshold_);
    out += buf;
    if (inverted_) out += " inverted";
    if (stencil_) out += std::string(" stencil=") + stencil_->kind();
}

}  // namespace eng
