/*
 * Builds the SQL statements that create and fill a small set of TPC-H tables, to be run in the
 * order returned: all tables first, then the rows. One random generator serves every row, so an
 * added, removed or moved draw changes all data after it. Parts fix the retail prices that line
 * items are charged at, and line items give each order its total and status, so an order's row
 * follows its lines. Amounts are kept as whole cents and dates as day numbers until they are
 * written into a row.
 */
#include "roundtrip/tpch_seed.h"

#include <cstdint>
#include <cstdio>

namespace YX::Test {

namespace {

// A fixed linear congruential sequence: the same data on every run.
struct Random {
    uint64_t state = 20261227;
    uint32_t next()
    {
        // Unsigned arithmetic wraps at 64 bits, which serves as the modulus of the sequence.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Uses the top 31 bits, since the low bits of such a sequence repeat after short periods.
        return uint32_t(state >> 33);
    }
    // Both ends are included: between(1, 5) adds 0 to 4 to 1. The high end must not lie below the
    // low one; one below would make the divisor zero.
    int between(int low, int high) { return low + int(next() % uint32_t(high - low + 1)); }
    template <typename T, size_t N>
    const T& pick(const T (&list)[N])
    {
        return list[next() % N];
    }
};

// Days since 1970-01-01 of a civil date, and back.
int64_t daysFromCivil(int y, int m, int d)
{
    // Counts years from March, so that a leap day is the last day of its year; January and
    // February belong to the year before. For 1992-01-01 this makes y 1991, and below era 4, yoe
    // 391 and doy 306.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1992-01-01: 4 * 146097 + 143115 - 719468 = 8035.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, through the same March-based years: 8035 gives era 4, doe 143115,
// yoe 391, doy 306 and mp 10, which turns back into 1992-01-01.
std::string civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; otherwise they would add up and push days
    // near the end of a year into the next one.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(y), int(m), int(d));
    return text;
}

// Writes whole cents as a decimal literal. The padding keeps the zero in cases like 90105, which
// becomes 901.05.
std::string money(int cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

// Adds the quotes and escapes nothing, so the text must not contain an apostrophe. The word lists
// below have none.
std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

struct Nation {
    const char* name;
    int region;
};

// The position in the list is the nation's key and the number is the position of its region in
// kRegions: GERMANY is nation 7 in region 3, EUROPE. Reordering either list changes what the keys
// mean.
const Nation kNations[] = {
    {"ALGERIA", 0},      {"ARGENTINA", 1}, {"BRAZIL", 1},        {"CANADA", 1},         {"EGYPT", 4},
    {"ETHIOPIA", 0},     {"FRANCE", 3},    {"GERMANY", 3},       {"INDIA", 2},          {"INDONESIA", 2},
    {"IRAN", 4},         {"IRAQ", 4},      {"JAPAN", 2},         {"JORDAN", 4},         {"KENYA", 0},
    {"MOROCCO", 0},      {"MOZAMBIQUE", 0}, {"PERU", 1},         {"CHINA", 2},          {"ROMANIA", 3},
    {"SAUDI ARABIA", 4}, {"VIETNAM", 2},   {"RUSSIA", 3},        {"UNITED KINGDOM", 3}, {"UNITED STATES", 1},
};
const char* const kRegions[] = {"AFRICA", "AMERICA", "ASIA", "EUROPE", "MIDDLE EAST"};
const char* const kColors[] = {"almond", "antique", "azure", "blue", "forest", "green", "ivory", "lime", "navy",
                               "olive", "orchid", "peach", "red", "rose", "tan", "white"};
// The longest type, such as STANDARD BURNISHED NICKEL, has 25 characters and just fills p_type. In
// the same way JUMBO CASE fills the 10 of p_container, so a longer word needs a wider column.
const char* const kTypes1[] = {"STANDARD", "SMALL", "MEDIUM", "LARGE", "ECONOMY", "PROMO"};
const char* const kTypes2[] = {"ANODIZED", "BURNISHED", "PLATED", "POLISHED", "BRUSHED"};
const char* const kTypes3[] = {"TIN", "NICKEL", "BRASS", "STEEL", "COPPER"};
const char* const kContainers1[] = {"SM", "LG", "MED", "JUMBO", "WRAP"};
const char* const kContainers2[] = {"CASE", "BOX", "BAG", "JAR", "PKG", "PACK", "CAN", "DRUM"};
const char* const kSegments[] = {"AUTOMOBILE", "BUILDING", "FURNITURE", "MACHINERY", "HOUSEHOLD"};
const char* const kPriorities[] = {"1-URGENT", "2-HIGH", "3-MEDIUM", "4-NOT SPECIFIED", "5-LOW"};
const char* const kModes[] = {"REG AIR", "AIR", "RAIL", "SHIP", "TRUCK", "MAIL", "FOB"};
const char* const kInstructions[] = {"DELIVER IN PERSON", "COLLECT COD", "NONE", "TAKE BACK RETURN"};
const char* const kComments[] = {"carefully final deposits", "special requests sleep", "quickly regular accounts",
                                 "Customer slyly Complaints", "furiously even packages", "blithely ironic pinto beans"};

// The number of suppliers matters to the partsupp rows: their suppliers lie 0, 5, 10 and 15 apart,
// which stay different modulo 20 but would not modulo 15.
constexpr int kParts = 40, kSuppliers = 20, kCustomers = 60, kOrders = 150;

} // namespace

std::vector<std::string> tpchStatements()
{
    // The tables have no primary or foreign keys, so rows may be inserted in any order; line items
    // do come before their order.
    std::vector<std::string> out = {
        "CREATE TABLE region (r_regionkey INTEGER NOT NULL, r_name CHAR(25) NOT NULL, r_comment VARCHAR(152))",
        "CREATE TABLE nation (n_nationkey INTEGER NOT NULL, n_name CHAR(25) NOT NULL, n_regionkey INTEGER NOT NULL, "
        "n_comment VARCHAR(152))",
        "CREATE TABLE part (p_partkey INTEGER NOT NULL, p_name VARCHAR(55) NOT NULL, p_mfgr CHAR(25) NOT NULL, "
        "p_brand CHAR(10) NOT NULL, p_type VARCHAR(25) NOT NULL, p_size INTEGER NOT NULL, p_container CHAR(10) NOT "
        "NULL, p_retailprice DECIMAL(15,2) NOT NULL, p_comment VARCHAR(23) NOT NULL)",
        "CREATE TABLE supplier (s_suppkey INTEGER NOT NULL, s_name CHAR(25) NOT NULL, s_address VARCHAR(40) NOT NULL, "
        "s_nationkey INTEGER NOT NULL, s_phone CHAR(15) NOT NULL, s_acctbal DECIMAL(15,2) NOT NULL, s_comment "
        "VARCHAR(101) NOT NULL)",
        "CREATE TABLE partsupp (ps_partkey INTEGER NOT NULL, ps_suppkey INTEGER NOT NULL, ps_availqty INTEGER NOT "
        "NULL, ps_supplycost DECIMAL(15,2) NOT NULL, ps_comment VARCHAR(199) NOT NULL)",
        "CREATE TABLE customer (c_custkey INTEGER NOT NULL, c_name VARCHAR(25) NOT NULL, c_address VARCHAR(40) NOT "
        "NULL, c_nationkey INTEGER NOT NULL, c_phone CHAR(15) NOT NULL, c_acctbal DECIMAL(15,2) NOT NULL, "
        "c_mktsegment CHAR(10) NOT NULL, c_comment VARCHAR(117) NOT NULL)",
        "CREATE TABLE orders (o_orderkey INTEGER NOT NULL, o_custkey INTEGER NOT NULL, o_orderstatus CHAR(1) NOT "
        "NULL, o_totalprice DECIMAL(15,2) NOT NULL, o_orderdate DATE NOT NULL, o_orderpriority CHAR(15) NOT NULL, "
        "o_clerk CHAR(15) NOT NULL, o_shippriority INTEGER NOT NULL, o_comment VARCHAR(79) NOT NULL)",
        "CREATE TABLE lineitem (l_orderkey INTEGER NOT NULL, l_partkey INTEGER NOT NULL, l_suppkey INTEGER NOT NULL, "
        "l_linenumber INTEGER NOT NULL, l_quantity DECIMAL(15,2) NOT NULL, l_extendedprice DECIMAL(15,2) NOT NULL, "
        "l_discount DECIMAL(15,2) NOT NULL, l_tax DECIMAL(15,2) NOT NULL, l_returnflag CHAR(1) NOT NULL, "
        "l_linestatus CHAR(1) NOT NULL, l_shipdate DATE NOT NULL, l_commitdate DATE NOT NULL, l_receiptdate DATE NOT "
        "NULL, l_shipinstruct CHAR(25) NOT NULL, l_shipmode CHAR(10) NOT NULL, l_comment VARCHAR(44) NOT NULL)",
    };
    Random rnd;
    // Expects finished SQL literals, so callers quote text and dates themselves. The statement
    // names no columns, so the values have to follow the order of the CREATE TABLE above.
    auto insert = [&](const std::string& table, const std::vector<std::string>& values) {
        std::string row;
        for (const std::string& v : values)
            row += (row.empty() ? "" : ", ") + v;
        out.push_back("INSERT INTO " + table + " VALUES (" + row + ")");
    };
    for (int r = 0; r < 5; ++r)
        insert("region", {std::to_string(r), quoted(kRegions[r]), quoted(rnd.pick(kComments))});
    for (int n = 0; n < 25; ++n)
        insert("nation", {std::to_string(n), quoted(kNations[n].name), std::to_string(kNations[n].region),
                          quoted(rnd.pick(kComments))});
    // Indexed by the part key, which starts at 1; entry 0 is not used.
    std::vector<int> retail(kParts + 1);
    for (int p = 1; p <= kParts; ++p) {
        const std::string name = std::string(rnd.pick(kColors)) + " " + rnd.pick(kColors) + " " + rnd.pick(kColors);
        const int m = rnd.between(1, 5);
        // In cents and growing with the key: part 7 costs between 907.00 and 907.99.
        retail[size_t(p)] = 90000 + (p % 200) * 100 + rnd.between(0, 99);
        // The first digit of the brand repeats the manufacturer, so a part of Manufacturer#3 has a
        // brand from Brand#31 to Brand#35.
        insert("part", {std::to_string(p), quoted(name), quoted("Manufacturer#" + std::to_string(m)),
                        quoted("Brand#" + std::to_string(m) + std::to_string(rnd.between(1, 5))),
                        quoted(std::string(rnd.pick(kTypes1)) + " " + rnd.pick(kTypes2) + " " + rnd.pick(kTypes3)),
                        std::to_string(rnd.between(1, 50)),
                        quoted(std::string(rnd.pick(kContainers1)) + " " + rnd.pick(kContainers2)),
                        money(retail[size_t(p)]), quoted("final theodolites")});
    }
    for (int s = 1; s <= kSuppliers; ++s) {
        const int nation = rnd.between(0, 24);
        char name[32];
        std::snprintf(name, sizeof name, "Supplier#%09d", s);
        // The phone number starts with the nation key plus 10, so nation 7 gives 17. Customers
        // below follow the same rule, which keeps the country code in step with the nation column.
        insert("supplier", {std::to_string(s), quoted(name), quoted("address " + std::to_string(s)),
                            std::to_string(nation),
                            quoted(std::to_string(nation + 10) + "-" + std::to_string(rnd.between(100, 999)) + "-555-0101"),
                            money(rnd.between(-99999, 999999)), quoted(rnd.pick(kComments))});
    }
    // Gives every part four different suppliers; part 7 gets 8, 13, 18 and 3.
    for (int p = 1; p <= kParts; ++p)
        for (int k = 0; k < 4; ++k)
            insert("partsupp", {std::to_string(p), std::to_string((p + k * 5) % kSuppliers + 1),
                                std::to_string(rnd.between(1, 9999)), money(rnd.between(100, 100000)),
                                quoted(rnd.pick(kComments))});
    for (int c = 1; c <= kCustomers; ++c) {
        const int nation = rnd.between(0, 24);
        char name[32];
        std::snprintf(name, sizeof name, "Customer#%09d", c);
        insert("customer", {std::to_string(c), quoted(name), quoted("street " + std::to_string(c)),
                            std::to_string(nation),
                            quoted(std::to_string(nation + 10) + "-" + std::to_string(rnd.between(100, 999)) + "-555-0199"),
                            money(rnd.between(-99999, 999999)), quoted(rnd.pick(kSegments)),
                            quoted(rnd.pick(kComments))});
    }
    const int64_t first = daysFromCivil(1992, 1, 1), last = daysFromCivil(1998, 8, 2);
    const int64_t cutoff = daysFromCivil(1995, 6, 17);
    for (int o = 1; o <= kOrders; ++o) {
        // Leaves 151 days at the end, because an item ships at most 121 days after the order and
        // arrives at most 30 days later. No receipt date can then fall after 1998-08-02.
        const int64_t orderDate = first + rnd.between(0, int(last - first - 151));
        const int lines = rnd.between(1, 7);
        int total = 0;
        bool allShipped = true, noneShipped = true;
        for (int l = 1; l <= lines; ++l) {
            const int part = rnd.between(1, kParts);
            // The same formula as for partsupp, with k drawn from 0 to 3, so each line item's part
            // and supplier also exist as a pair there and joins on both keys find a row.
            const int supplier = (part + rnd.between(0, 3) * 5) % kSuppliers + 1;
            const int quantity = rnd.between(1, 50);
            const int price = quantity * retail[size_t(part)];
            // Whole percents. Passed through money() they become fractions, so 7 is stored as
            // 0.07.
            const int discount = rnd.between(0, 10), tax = rnd.between(0, 8);
            const int64_t ship = orderDate + rnd.between(1, 121);
            // Drawn independently of the shipping date, so some items arrive before the promised
            // date and others after it.
            const int64_t commit = orderDate + rnd.between(30, 90);
            const int64_t receipt = ship + rnd.between(1, 30);
            // The choice between R and A is drawn only for items received by the cutoff, so the
            // number of draws differs from line to line.
            const char* flag = receipt <= cutoff ? (rnd.between(0, 1) ? "R" : "A") : "N";
            const char* status = ship > cutoff ? "O" : "F";
            // An order is F or O when all its lines are, and P when they are mixed. There is at
            // least one line, so the two flags cannot both stay true.
            allShipped = allShipped && *status == 'F';
            noneShipped = noneShipped && *status == 'O';
            // Integer steps that go from cents to whole units and back to cents. A price of 180200
            // with 5 percent discount and 8 percent tax gives 1802 * 95 / 100 = 1711, then 1711 *
            // 108 = 184788.
            total += price / 100 * (100 - discount) / 100 * (100 + tax);
            insert("lineitem", {std::to_string(o), std::to_string(part), std::to_string(supplier), std::to_string(l),
                                std::to_string(quantity) + ".00", money(price), money(discount), money(tax),
                                quoted(flag), quoted(status), quoted(civilFromDays(ship)),
                                quoted(civilFromDays(commit)), quoted(civilFromDays(receipt)),
                                quoted(rnd.pick(kInstructions)), quoted(rnd.pick(kModes)), quoted("even ideas")});
        }
        char clerk[32];
        std::snprintf(clerk, sizeof clerk, "Clerk#%09d", rnd.between(1, 20));
        // The integer division keeps only customer keys one above a multiple of 3: a draw of 5
        // gives 4. Customers 2, 3, 5, 6 and so on therefore have no orders, which gives queries
        // for such customers something to find.
        insert("orders", {std::to_string(o), std::to_string(rnd.between(1, kCustomers) / 3 * 3 + 1),
                          quoted(allShipped ? "F" : noneShipped ? "O" : "P"), money(total),
                          quoted(civilFromDays(orderDate)), quoted(rnd.pick(kPriorities)), quoted(clerk), "0",
                          quoted(rnd.pick(kComments))});
    }
    return out;
}

} // namespace YX::Test
