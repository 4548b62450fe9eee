#include "support/component_host.h"

#include "host/test_host.h"

namespace YXTest {

bool isLive(int32_t id)
{
    bool live = false;
    BoolBlock block{[&](bool answer) { live = answer; }};
    yx_checkInstanceExist(id, &block);
    return live;
}

std::vector<void*> itemsOf(const YXPointerList* list)
{
    std::vector<void*> items;
    for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
        items.push_back(yx_getPointerListItem(list, i));
    return items;
}

} // namespace YXTest
