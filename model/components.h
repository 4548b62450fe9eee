#pragma once
// Every component class, the top-level elements and the FROM tree node.

#include "model/binary_tree_node.h"
#include "model/code_tables.h"
#include "model/components/column_components.h"
#include "model/components/condition_components.h"
#include "model/components/query_component.h"
#include "model/components/select_stmt_component.h"
#include "model/components/source_components.h"
#include "model/elements.h"
#include "model/source_tree_node.h"
