#pragma once
// The value types of one clear step in one include: positions, move and hit codes, the
// per-cell record and the queued activation.
#include "level/CellClearing.h"
#include "level/CellPos.h"
#include "level/ClearCodes.h"
#include "level/ToolNeeding.h"
