#include "support/diagram_host.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/engine_host.h"

namespace YXTest {

namespace {

DiagramHost& hostOf(void* context)
{
    return *static_cast<DiagramHost*>(context);
}

std::string names(const YXPointerList* list)
{
    std::string text = "{";
    for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
        text += (i ? " " : "") + name(yx_getPointerListItem(list, i));
    return text + "}";
}

std::string rect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
}

void emptiness(void* c, bool empty)
{
    hostOf(c).lines.push_back(std::string("empty ") + (empty ? "1" : "0"));
}

void removed(void* c, YXPointerList* sources)
{
    hostOf(c).lines.push_back("removed " + names(sources));
}

void joinedItems(void* c, SQLJoinSourceNodeComponent* join, SQLAbstractSourceComponent** left,
                 SQLAbstractSourceComponent** right, YXPointerList* conditions)
{
    DiagramHost& host = hostOf(c);
    yx_findItemComponentsOfJoinComponent(host.tools.engine, join, left, right, conditions);
    host.lines.push_back("joined " + name(join) + " " + name(*left) + " " + name(*right));
}

void itemMenu(void* c, SQLAbstractSourceComponent* source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    DiagramHost& host = hostOf(c);
    if (host.itemMenuFaults) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    host.lines.push_back("item menu " + name(source) + " " + rect(x, y, width, height));
}

void subqueryEdit(void* c, SQLSubquerySourceComponent* subquery)
{
    hostOf(c).lines.push_back("subquery edit " + name(subquery));
}

char* textOfSubquery(void* c, SQLSubquerySourceComponent* subquery)
{
    DiagramHost& host = hostOf(c);
    host.lines.push_back("subquery text " + name(subquery));
    if (host.nullSubqueryText)
        return nullptr;
    char* block = static_cast<char*>(yx_allocateMemory(host.subqueryText.size() + 1));
    std::memcpy(block, host.subqueryText.c_str(), host.subqueryText.size() + 1);
    return block;
}

void subqueryMenu(void* c, SQLSubquerySourceComponent* subquery, int32_t x, int32_t y, int32_t width, int32_t height)
{
    hostOf(c).lines.push_back("subquery menu " + name(subquery) + " " + rect(x, y, width, height));
}

void fieldSelection(void* c, SQLAbstractSourceComponent* source, const char* field, bool checked)
{
    hostOf(c).lines.push_back("tick " + name(source) + " '" + field + "' " + (checked ? "1" : "0"));
}

void fieldCondition(void* c, SQLAbstractSourceComponent* source, const char* field, int32_t op)
{
    hostOf(c).lines.push_back("condition " + name(source) + " '" + field + "' " + std::to_string(op));
}

void fieldGrouping(void* c, SQLAbstractSourceComponent* source, const char* field)
{
    hostOf(c).lines.push_back("grouping " + name(source) + " '" + field + "'");
}

void fieldOrdering(void* c, SQLAbstractSourceComponent* source, const char* field, int32_t direction)
{
    hostOf(c).lines.push_back("ordering " + name(source) + " '" + field + "' " + std::to_string(direction));
}

void reported(void* c, const YXPointerList* sources)
{
    hostOf(c).lines.push_back("reported " + names(sources));
}

void fieldSources(void* c, SQLJoinSourceNodeComponent* join, YXJoinFieldSourceMap* map)
{
    DiagramHost& host = hostOf(c);
    yx_findParentItemComponentOfJoinConditionFieldComponent(host.tools.nodeOf(join), map);
    host.lines.push_back("field sources " + name(join));
}

void linkRequested(void* c, SQLAbstractSourceComponent* source, const char* field, SQLAbstractSourceComponent* other,
                   const char* otherField)
{
    hostOf(c).lines.push_back("link " + name(source) + "." + field + " " + name(other) + "." + otherField);
}

void linkActivated(void* c, SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition, int32_t x,
                   int32_t y, bool flag)
{
    hostOf(c).lines.push_back("activated " + name(join) + " " + name(condition) + " " + std::to_string(x) + "," +
                              std::to_string(y) + " " + (flag ? "1" : "0"));
}

void joinsRemoved(void* c, const YXJoinConditionPairList*)
{
    hostOf(c).lines.push_back("joins removed");
}

void sides(void* c, SQLJoinSourceNodeComponent* join, const YXPointerList* sources, YXPointerList* left,
           YXPointerList* right)
{
    DiagramHost& host = hostOf(c);
    yx_checkItemComponentsSideOnJoinComponent(host.tools.root(), host.tools.nodeOf(join), sources, left, right);
    host.lines.push_back("sides " + name(join) + " " + names(sources) + " " + names(left) + " " + names(right));
}

void selected(void* c, AbstractQueryComponent* component, bool on)
{
    hostOf(c).lines.push_back("selected " + name(component) + " " + (on ? "1" : "0"));
}

void rightClicked(void* c, const YXDGRightClickInfo* info, int32_t x, int32_t y)
{
    DiagramHost& host = hostOf(c);
    host.info = info;
    host.infoX = x;
    host.infoY = y;
}

// A 1 x 1 PNG: signature, IHDR, IDAT, IEND.
const unsigned char OnePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
    0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

} // namespace

std::vector<std::string>& loadedImages()
{
    static std::vector<std::string> ids;
    return ids;
}

const void* loadImage(const char* id, size_t* size)
{
    loadedImages().push_back(id);
    *size = sizeof OnePixelPng;
    return OnePixelPng;
}

DiagramHost::DiagramHost(ToolHost& tools, bool setUp, int32_t width, int32_t height)
    : tools(tools),
      context(yx_createDiagramContext()),
      provider(yx_createImageResourceProvider()),
      control(yx_createDiagramControl(width, height)),
      drawer(yx_createDiagramDrawer(this))
{
    yx_setImageResourceLoader(provider, &loadImage);
    yx_setDiagramDrawerContext(drawer, reinterpret_cast<DGContext*>(context));
    yx_setDiagramDrawerControl(drawer, control);
    yx_setDiagramDrawerImageResourceProvider(drawer, reinterpret_cast<DGImageResourceProvider*>(provider));
    yx_setDiagramControlRightClickHandler(control, &rightClicked, this);
    if (setUp)
        setUpDiagram();
}

DiagramHost::~DiagramHost()
{
    // The drawer and the context live for the process; the canvas leaves
    // the view that goes.
    yx_clearDiagram(drawer);
    yx_setDiagramDrawerControl(drawer, nullptr);
    yx_deleteDiagramControl(control);
    yx_setDiagramDrawerImageResourceProvider(drawer, nullptr);
    yx_deleteImageResourceProvider(provider);
}

void DiagramHost::setUpDiagram()
{
    yx_setupDiagram(drawer, emptiness, removed, joinedItems, itemMenu, subqueryEdit, textOfSubquery, subqueryMenu,
                    fieldSelection, fieldCondition, fieldGrouping, fieldOrdering, reported, fieldSources,
                    linkRequested, linkActivated, joinsRemoved, sides, selected);
}

void DiagramHost::show(const std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>>& boxes)
{
    for (const auto& [table, point] : boxes) {
        SQLAbstractSourceComponent* source = tools.source(table);
        nameObject(source, table);
        yx_addComponentInDiagram(drawer, source, point.first, point.second);
        yx_updateItemComponentIdentifier(drawer, source, tools.candidate("s/" + table));
    }
    int n = 0;
    for (SQLJoinSourceNodeComponent* join : tools.joins()) {
        nameObject(join, "j" + std::to_string(++n));
        yx_addComponentInDiagram(drawer, reinterpret_cast<SQLAbstractSourceComponent*>(join), -1, -1);
    }
}

std::vector<std::string> DiagramHost::take()
{
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

void DiagramHost::click(int32_t x, int32_t y, uint32_t keys)
{
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, x, y, 0);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseDown, x, y, keys);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseUp, x, y, keys);
}

void DiagramHost::rightClick(int32_t x, int32_t y)
{
    click(x, y, YXDiagramKeyRightButton);
}

void DiagramHost::drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, fromX, fromY, 0);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseDown, fromX, fromY, YXDiagramKeyLeftButton);
    // The first drag at the press point, where the box takes hold.
    for (int step = 0; step <= 4; ++step)
        yx_sendDiagramControlMouseEvent(control, YXDiagramMouseMove, fromX + (toX - fromX) * step / 4,
                                        fromY + (toY - fromY) * step / 4, YXDiagramKeyLeftButton);
    yx_sendDiagramControlMouseEvent(control, YXDiagramMouseUp, toX, toY, YXDiagramKeyLeftButton);
}

YXRightClickInfoData DiagramHost::record() const
{
    YXRightClickInfoData data{};
    yx_getRightClickInfoData(info, &data);
    return data;
}

std::vector<void*> DiagramHost::selection() const
{
    std::vector<void*> items;
    const YXRightClickInfoData data = record();
    for (size_t i = 0; i < yx_getPointerListCount(data.selection); ++i)
        items.push_back(yx_getPointerListItem(data.selection, i));
    return items;
}

} // namespace YXTest
