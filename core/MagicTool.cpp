#include "core/MagicTool.h"

#include <utility>

#include "core/TF.h"

MagicTool::MagicTool(std::string name_, std::int64_t price_, std::int64_t pack_size_,
                     std::string description_)
    : name(std::move(name_)),
      description(std::move(description_)),
      price(price_),
      pack_size(pack_size_) {}

std::string MagicTool::of_to_record() const {
    std::string tag = "[" + record_key() + "]";
    return "\n" + tag + TF::tostring(count) + tag + "\n";
}

void MagicTool::of_load(const std::string& text) {
    std::string value = TF::key(text, record_key());
    if (!value.empty()) count = TF::leading_long(value);
}
