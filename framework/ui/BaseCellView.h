// A pooled tile of the generic scroll grid: shown for one item while that item is in view, then
// handed back to the pool. What it draws is the item's business (BaseCellData::RefreshData).
#pragma once

#include "engine/core/Component.h"

namespace org::velmora::framework::items {

class BaseCellView : public engine::Component {};

}  // namespace org::velmora::framework::items
