#include "tools/yxsql/diagram_output.h"

#include "sql/stringifier.h"
#include "tools/diagram_host/statement_diagram.h"

#ifdef YX_DG_HAS_CAIRO
#include "platform/libdg/cairo/dg_cairo_render.h"
#include "platform/libdg/dg_layout_helper.h"
#endif

namespace YX::Tool {

bool writeStatementDiagram(Component::SQL::SQLSelectStmtComponent* statement, YXQueryComponentStringifier& writer,
                           const std::string& path, std::string& error)
{
#ifdef YX_DG_HAS_CAIRO
    // Text is measured as cairo draws it, before anything is laid out.
    dgSetTextMeasurer(dgCairoTextMeasurer());
    bool written = false;
    {
        // A subquery box shows its statement on a few lines: as one run of
        // words, without the written text's line breaks and indents.
        StatementDiagram diagram(statement, [&](Component::SQL::SQLSelectStmtComponent* subquery) {
            std::string text;
            for (char c : writer.stringify(subquery)) {
                const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                if (!space)
                    text += c;
                else if (!text.empty() && text.back() != ' ')
                    text += ' ';
            }
            return text;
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
    (void)writer;
    (void)path;
    error = "this build draws no pictures (it has no cairo)";
    return false;
#endif
}

} // namespace YX::Tool
