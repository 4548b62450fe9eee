#pragma once
// The body of a table or view box: the object name as its title, colours
// and border pattern by the kind of object, the field rows below the header.

#include <cstdint>
#include <string>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/item_body_style.h"

namespace YX::DiagramDG {

class YXDGDatabaseItemBody : public YXDGBaseItemBody {
public:
    // 0: not known; 1 to 3: the catalog's kinds of table (its identifier
    // types 2 to 4).
    using DatabaseObjectType = int32_t;
    static constexpr DGSize InitialSize{150, 170};

    YXDGDatabaseItemBody();
    ~YXDGDatabaseItemBody() override;

    void customLayout() override;
    YXDGObject* getFieldListContainer() override;
    void paintHeader(DGPainter* painter, const DGRect& dirtyRect) override;

    std::string getTitle() const { return title_; }
    // Stores the title; the caller invalidates.
    void setTitle(const std::string& title) { title_ = title; }

    std::string schema;
    DatabaseObjectType databaseObjectType = 0;
    // Holds the field list, inset 3 left, right and bottom and 36 at the top.
    YXDGObject* const contentChild;
    YXDGItemBodyStyle style;

private:
    std::string title_;
};

} // namespace YX::DiagramDG
