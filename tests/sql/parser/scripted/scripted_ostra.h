#pragma once
// A scripted stand-in for ostra, for the shapes that the real parser never
// answers (a connective without a usable left side, null operands and items)
// and for counting handles. A test builds the tree by hand and registers it
// under a text; ostra_create answers the script of that text.
//
// It replaces the real library by linking: its objects define every ostra_*
// function, so no member of the ostra archive is pulled into the program.

#include <map>
#include <string>
#include <vector>

#include "platform/ostra/ostra.h"

struct OstraColumn {
    const char* name = nullptr;
    const char* parent0 = nullptr;
    const char* parent1 = nullptr;
    const char* parent2 = nullptr;
    const char* formatted = nullptr;
    const char* aggregate = nullptr;
    const char* aggregateParam = nullptr;
    const char* complex = nullptr;
    const char* alias = nullptr;
    OstraColumn* next = nullptr;
    int desc = 0;
    bool textsFail = false; // ostra_select_column_texts answers 0, as when memory runs out
};

struct OstraExpr {
    int parens = 0;
    const char* op = nullptr;
    OstraExpr* left = nullptr;
    OstraExpr* right = nullptr;
    int negated = 0;
    const char* name = nullptr;
    const char* parent1 = nullptr;
    const char* parent2 = nullptr;
    const char* complex = nullptr;
    OstraColumn* list = nullptr;
    int isUsing = 0;
    std::vector<const char*> usingItems;
    bool textsFail = false; // ostra_expr_texts answers 0, as when memory runs out
};

struct OstraTable {
    int parens = 0;
    OstraTable* left = nullptr;
    OstraTable* right = nullptr;
    const char* joinOp = nullptr;
    OstraExpr* on = nullptr;
    const char* name = nullptr;
    const char* parent = nullptr;
    const char* parent0 = nullptr;
    const char* parent1 = nullptr;
    const char* alias = nullptr;
    const char* complex = nullptr;
    bool textsFail = false; // ostra_select_tab_texts answers 0, as when memory runs out
};

struct OstraSelect {
    const char* text = nullptr; // the text of the handle that answered it last
    int start = 0;              // offset into that text
    int length = 0;
    OstraTable* from = nullptr;
    int distinct = 0;
    std::vector<OstraColumn*> columns, groupBy, orderBy;
    OstraExpr* where = nullptr;
    OstraExpr* having = nullptr;
    const char* fetchOption = nullptr;
    const char* offset = nullptr;
    const char* limit = nullptr;
    const char* returnOption = nullptr;
    int percent = 0;
};

namespace YX::Test::Scripted {

struct Script {
    bool failCreate = false; // ostra_create answers null, as when memory runs out
    int errors = 0;
    const char* errorMessage = nullptr;
    int multi = 0;
    int statementType = OSTRA_STMT_SELECT;
    OstraSelect* select = nullptr;
};

// The script answered for `text`; texts without one parse as a syntax error.
void setScript(const std::string& text, Script script);
void clearScripts();
// Handles made by ostra_create and not yet released.
int liveHandles();

} // namespace YX::Test::Scripted
