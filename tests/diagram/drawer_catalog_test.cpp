/*
 * Checks how catalog identifiers passed to the drawer change its boxes. An identifier of a schema
 * sets the object type of the table boxes that name it, while one of a table or subquery fills in
 * the rows of the matching box. Table boxes are matched by schema and name, subquery boxes through
 * the address kept in the identifier's user data. The identifier trees come from a small helper
 * that owns its nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/field_row.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/support/drawer_scene.h"
#include "diagram/widgets/list_view.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;
using YX::YXIdentifierCandidate;

// A catalog: schemas with tables of a type and fields.
struct Catalog {
    // Nodes refer to each other by raw pointer, so each has its own allocation and stays in place
    // when the vector grows.
    std::vector<std::unique_ptr<YXIdentifierCandidate>> nodes;
    // A null parent makes a root. Otherwise the link is set in both directions: a schema is
    // searched through its children, and a table is told from its namesake by the schema above it.
    YXIdentifierCandidate* node(YXIdentifierCandidate* parent, const std::string& name, uint32_t type) {
        nodes.push_back(std::make_unique<YXIdentifierCandidate>());
        YXIdentifierCandidate* n = nodes.back().get();
        n->name = name;
        n->type = type;
        n->parent = parent;
        if (parent) parent->children.push_back(n);
        return n;
    }
};

// The wildcard row is written as "*", so a table box whose fields are not listed yet gives just
// that entry.
std::vector<std::string> rows(const YXDGItem* item) {
    std::vector<std::string> names;
    for (const YXDGListRow& row : item->body->fieldListView->getRows())
        names.push_back(FieldRow::isWildcard(row) ? "*" : FieldRow::fieldNameOf(row));
    return names;
}

YXDGDatabaseItemBody* tableBody(const YXDGItem* item) { return dynamic_cast<YXDGDatabaseItemBody*>(item->body); }

TEST(DrawerCatalog, ASchemaRecoloursItsTablesAndATableListsItsFields) {
    DrawerScene s;
    s.setup();
    auto* orders = s.model.table("orders", "o", {"sales"});
    auto* sales = s.model.table("sales_view", "", {"sales"});
    // This table has the same name under another schema, so a match by name alone would show up as
    // a change to its box.
    auto* other = s.model.table("orders", "", {"crm"});
    auto* lost = s.model.table("gone", "", {"sales"});
    for (auto* t : {orders, sales, other, lost}) s.drawer.addComponentInDiagram(t, Automatic, Automatic);

    Catalog catalog;
    YXIdentifierCandidate* schema = catalog.node(nullptr, "sales", 1);
    YXIdentifierCandidate* ordersTable = catalog.node(schema, "orders", 2);
    catalog.node(schema, "sales_view", 3);
    catalog.node(ordersTable, "id", 0);
    catalog.node(ordersTable, "total", 0);
    // A type other than 0 is planted here, so that the 0 expected below proves a reset and not
    // just an untouched default.
    tableBody(s.box(lost))->databaseObjectType = 2;

    s.drawer.updateAllComponentsUsingIdentifier(schema);
    // Catalog type 2 becomes 1 here, and type 3 becomes 2 for the view. The schema fills in no
    // fields, so the row list still holds just the wildcard.
    EXPECT_EQ(tableBody(s.box(orders))->databaseObjectType, 1);
    EXPECT_EQ(tableBody(s.box(sales))->databaseObjectType, 2);
    EXPECT_EQ(tableBody(s.box(lost))->databaseObjectType, 0) << "no child of that name: not known";
    EXPECT_EQ(tableBody(s.box(other))->databaseObjectType, 0) << "another schema is left alone";
    EXPECT_EQ(rows(s.box(orders)), (std::vector<std::string>{"*"}));

    s.drawer.updateAllComponentsUsingIdentifier(ordersTable);
    EXPECT_EQ(rows(s.box(orders)), (std::vector<std::string>{"*", "id", "total"}));
    EXPECT_EQ(rows(s.box(other)), (std::vector<std::string>{"*"})) << "the table of another schema";

    orders->objectName = "orders";
    orders->alias = "x";
    s.drawer.updateItemComponentIdentifier(orders, ordersTable);
    EXPECT_EQ(s.box(orders)->body->getAlias(), "x") << "the box takes the source's names too";
    // There is no result to check: a null identifier simply has to be accepted.
    s.drawer.updateAllComponentsUsingIdentifier(nullptr);
}

TEST(DrawerCatalog, SubqueryFieldsFindTheirBoxThroughTheDrawerNotThroughTheUserData) {
    DrawerScene s;
    s.setup();
    auto* q = s.model.subquery("q");
    auto* t = s.model.table("orders");
    s.drawer.addComponentInDiagram(q, Automatic, Automatic);
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    Catalog catalog;
    YXIdentifierCandidate* fields = catalog.node(nullptr, "q", 5);
    catalog.node(fields, "a", 0);
    catalog.node(fields, "b", 0);

    // The cast to the base class comes first because a base part may lie at another address than
    // the whole object, and the drawer deals with sources through base pointers.
    fields->userData = reinterpret_cast<uintptr_t>(static_cast<YX::Component::SQL::SQLAbstractSourceComponent*>(q));
    s.drawer.updateAllComponentsUsingIdentifier(fields);
    EXPECT_EQ(rows(s.box(q)), (std::vector<std::string>{"*", "a", "b"}));

    // User data that names no shown source is never read as one: a freed
    // source, a number, the box of a table.
    auto* freed = new YX::Component::SQL::SQLSubquerySourceComponent;
    // The number is taken while the object still lives, because the pointer itself must not be
    // used after the delete.
    const uintptr_t freedAddress = reinterpret_cast<uintptr_t>(freed);
    delete freed;
    int notASource = 42;
    // The last value is the address of a live, shown source, but of a table, whose box must not
    // receive the subquery's fields.
    for (uintptr_t data : {freedAddress, uintptr_t(0x10), reinterpret_cast<uintptr_t>(&notASource),
                           reinterpret_cast<uintptr_t>(static_cast<YX::Component::SQL::SQLAbstractSourceComponent*>(t))}) {
        fields->userData = data;
        EXPECT_NO_THROW(s.drawer.updateAllComponentsUsingIdentifier(fields));
    }
    EXPECT_EQ(rows(s.box(q)), (std::vector<std::string>{"*", "a", "b"}));
    EXPECT_EQ(rows(s.box(t)), (std::vector<std::string>{"*"}));
}

} // namespace
