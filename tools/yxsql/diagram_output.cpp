#include "tools/yxsql/diagram_output.h"

#include "tools/diagram_host/statement_diagram.h"
#include "tools/yxsql/library_objects.h"
#include "tools/yxsql/library_session.h"

#ifdef YX_DG_HAS_CAIRO
#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_layout_helper.h"
#endif

namespace YX::Tool {

namespace {

// A subquery box shows its statement on a few lines: as one run of words,
// without the written text's line breaks and indents.
std::string oneLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

} // namespace

bool writeStatementDiagram(SQLSelectStmtComponent* statement, uint32_t databaseType, const std::string& schema,
                           const std::string& path, std::string& error)
{
#ifdef YX_DG_HAS_CAIRO
    // Text is measured as cairo draws it, before anything is laid out.
    dgSetTextMeasurer(dgCairoTextMeasurer());
    bool written = false;
    {
        StatementDiagram diagram(libraryObject(statement), [&](Component::SQL::SQLSelectStmtComponent* subquery) {
            return oneLine(WrittenStatement(Api::toHandle<::SQLSelectStmtComponent>(subquery), databaseType, schema)
                               .text());
        });
        diagram.build(StatementDiagram::Placement::ByJoins);
        diagram.showAllBoxes();
        const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
        written = svg ? dgRenderControlToSvg(diagram.control(), path) : dgRenderControlToPng(diagram.control(), path);
    }
    dgSetTextMeasurer(nullptr);
    if (!written)
        error = "cannot write " + path;
    return written;
#else
    (void)statement;
    (void)databaseType;
    (void)schema;
    (void)path;
    error = "this build draws no pictures (it has no cairo)";
    return false;
#endif
}

} // namespace YX::Tool
