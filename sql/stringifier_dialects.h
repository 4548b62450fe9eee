#pragma once
// The SQL dialects. They differ from the shared SQL writer only in the
// row-limit clause (and Oracle in its alias form).

#include "sql/stringifier_sql.h"

namespace YX {

class YXQueryComponentStringifier_MYSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_PGSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_ORA : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_SQLITE : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_MSSQL : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_MARIADB : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

class YXQueryComponentStringifier_DAMENG : public YXQueryComponentStringifier_SQL {
public:
    using YXQueryComponentStringifier_SQL::YXQueryComponentStringifier_SQL;
};

} // namespace YX
