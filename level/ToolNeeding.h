#pragma once
// ToolNeeding: one queued special activation. The rules queue them in the level model during
// a clear step; the board view runs them one by one and plays their effects.
#include <memory>
#include <vector>

#include "level/CellPos.h"
#include "level/ClearCodes.h"

namespace eng { class Node; }

struct ToolNeeding {
    explicit ToolNeeding(ToolKind kind) : kind(kind) {}

    ToolKind kind;                    // what goes off
    CellPos pos{-1, -1};              // where it goes off
    CellPos pos2{-1, -1};             // second cell of the move (colour bomb + colour bomb: the first)
    CellPos pos3{-1, -1};             // third position (colour bomb + colour bomb: the second again)
    std::int32_t colour = -1;         // colour of the special that went off
    std::int32_t pass = 0;            // line + bomb: 1 on the first run
    std::int32_t fish_colour = -1;    // colour of the fish in fish activations
    std::int32_t target_count = 1;    // number of fish targets asked for
    std::vector<CellPos> fish_targets;     // cells the fish fly to
    // The board view's fish waiting on the special's cell, one per target. Each entry holds
    // a counted reference of its own (the board view makes it with a deleter that lets the
    // node go), so a fish that has already left its layer is never touched after it is
    // freed, and every copy of the activation keeps its fish valid.
    std::vector<std::shared_ptr<eng::Node>> fish_sprites;
    std::int32_t aim_colour = -1;     // colour a colour-bomb activation aims at
    std::vector<CellPos> aims;        // cells a colour-bomb activation aims at
    std::vector<CellPos> cells;       // cells of a whole-board activation
    std::int32_t extra = 0;           // free word for the board view
    void* extra_ref = nullptr;        // free pointer for the board view (not owned)
    bool skip_own_cell = false;       // the activation does not hit its own cell
};
