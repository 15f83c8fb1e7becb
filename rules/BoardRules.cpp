// BoardRules: construction and the helpers every role shares.
#include "rules/BoardRules.h"

BoardRules::BoardRules(std::int32_t rows_, std::int32_t cols_, LevelModel* model_)
    : rows(rows_ > 0 ? rows_ : 0), cols(cols_ > 0 ? cols_ : 0), model(model_) {}
