#pragma once
// MongoDB has no SQL text: every component gives an empty node.

#include "sql/stringifier.h"

namespace YX {

class YXQueryComponentStringifier_MONGODB : public YXQueryComponentStringifier {
public:
    using YXQueryComponentStringifier::YXQueryComponentStringifier;

    StringifyResult stringifyComponent(Component::AbstractQueryComponent* component, int32_t indent,
                                       ChildFunction child) override;
};

} // namespace YX
