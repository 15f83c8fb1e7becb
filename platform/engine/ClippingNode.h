#pragma once
// ClippingNode: its children show only where its stencil node has content (or only where
// it has none, when inverted). With an alpha threshold below 1 the stencil's transparent
// pixels do not count. Recorded only.
#include "platform/engine/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    // The stencil may be null and set later.
    static ClippingNode* make(Node* stencil = nullptr);
    ~ClippingNode() override;
    const char* kind() const override { return "ClippingNode"; }

    Node* stencil() const { return stencil_; }
    // The stencil is retained and enters and leaves the scene with the clipping node.
    void set_stencil(Node* stencil);
    bool inverted() const { return inverted_; }
    void set_inverted(bool on) { inverted_ = on; }
    // 0..1; 1 means every stencil pixel counts.
    float alpha_threshold() const { return alpha_threshold_; }
    void set_alpha_threshold(float a) { alpha_threshold_ = a; }

    void on_enter() override;
    void on_exit() override;
    void cleanup() override;
    void describe(std::string& out) const override;

private:
    Node* stencil_ = nullptr;  // retained
    bool inverted_ = false;
    float alpha_threshold_ = 1;
};

}  // namespace eng
