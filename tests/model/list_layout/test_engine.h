#pragma once
// A small engine for the list-layout tests: one top-layer statement, a
// recursive model lock, and a log of the element-modified notifications.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/list_layout/top_layer_modifier.h"

namespace yxtest {

struct ElementModified {
    YX::TopLevelQueryComponentElementEnum kind;
    int32_t layer;
    void* sender;
    bool operator==(const ElementModified&) const = default;
};

class TestEngine final : public YX::YXTopLayerModifier {
public:
    // Blocks running on this thread (the model lock is held while it is above 0).
    static int& blockDepth()
    {
        thread_local int depth = 0;
        return depth;
    }

    // Null: the top layer has no statement, so no element can be had.
    std::unique_ptr<YX::Component::SQL::SQLSelectStmtComponent> statement =
        std::make_unique<YX::Component::SQL::SQLSelectStmtComponent>();
    int32_t layerCount = 1;
    std::vector<ElementModified> notifications;
    int blocksRun = 0;

    // Posting allocates nothing, so that an allocation failure inside an
    // edit is the layout's own.
    TestEngine() { notifications.reserve(64); }

    void modifyElementInTopLayer(YX::TopLevelQueryComponentElementEnum kind, const Block& block,
                                 void* sender) override
    {
        bool changed = false;
        {
            std::lock_guard<std::recursive_mutex> hold(lock_);
            YX::ELEMAbstractTopLevelQueryExpr* element = statement ? statement->getElement(kind) : nullptr;
            if (element) {
                struct Depth {
                    Depth() { ++blockDepth(); }
                    ~Depth() { --blockDepth(); }
                } depth;
                ++blocksRun;
                changed = block(element);
            } else {
                std::fputs("Inconsistent component requested\n", stderr);
            }
        }
        if (changed)
            notifications.push_back({kind, layerCount - 1, sender});
    }

    // The host takes it around reads that may meet an edit on another thread.
    std::recursive_mutex& modelLock() { return lock_; }

private:
    std::recursive_mutex lock_;
};

// A column that records its deletion, and whether a block was running then.
struct LoggedColumn : YX::Component::SQL::SQLAnyExpressionColumnComponent {
    struct Deletion {
        std::string name;
        bool underLock;
    };
    static std::vector<Deletion>& deletions()
    {
        static std::vector<Deletion> log;
        return log;
    }
    explicit LoggedColumn(std::string name) { expression = std::move(name); }
    ~LoggedColumn() override { deletions().push_back({expression, TestEngine::blockDepth() > 0}); }
};

} // namespace yxtest
