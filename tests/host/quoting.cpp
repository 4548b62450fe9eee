/*
 * Decides whether a name can stand bare in a database's SQL, and delimits it if not.
 * quoteNameForDialect first judges the characters of the name, then asks isReservedWord, which
 * looks up the upper-case form in the word set of that database. A name that fails either test is
 * wrapped in the dialect's delimiters, after case folding where the database folds bare names.
 * Each word set is built from one long literal on first use and then kept. Case and letters are
 * handled as ASCII, so the result does not depend on the locale.
 */
#include "host/quoting.h"

#include <string_view>
#include <unordered_set>

#include "model/database_server.h"

namespace YX::Test {

namespace {

// Views into the word lists below, which live as long as the program.
using WordSet = std::unordered_set<std::string_view>;

// Splits a list at its spaces. The set stores views and copies nothing, so the text passed in must
// outlive it; the callers pass string literals.
WordSet wordSet(const char* words)
{
    WordSet set;
    std::string_view rest(words);
    while (!rest.empty()) {
        // The last word has no space after it: find gives npos, and substr(0, npos) then takes all
        // that is left.
        const size_t end = rest.find(' ');
        // A space at the very front, as after a doubled space, would otherwise put an empty word
        // into the set.
        if (end != 0)
            set.insert(rest.substr(0, end));
        // npos is tested first because npos + 1 wraps to 0, which would leave rest unchanged and
        // the loop endless. With "AS BY": end is 2, AS goes in and BY remains; then end is npos,
        // BY goes in and rest is empty.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return set;
}

// Every keyword SQLite knows (sqlite3_keyword_name of SQLite 3.40): quoting a
// keyword that SQLite would have taken as a name is harmless. TRUE and FALSE
// are no keywords, but a bare one is read as the value.
const WordSet& sqliteWords()
{
    // The pieces are joined into one literal, so each piece but the last must end in a space.
    // Without it, BY at the end of the first piece and CASCADE at the start of the second would
    // become the one word BYCASCADE, and neither would be found. The same holds for the other
    // lists. Words must be in upper case, as the lookup converts the name and not the list.
    static const WordSet words = wordSet(
        "ABORT ACTION ADD AFTER ALL ALTER ALWAYS ANALYZE AND AS ASC ATTACH AUTOINCREMENT BEFORE BEGIN BETWEEN BY "
        "CASCADE CASE CAST CHECK COLLATE COLUMN COMMIT CONFLICT CONSTRAINT CREATE CROSS CURRENT CURRENT_DATE "
        "CURRENT_TIME CURRENT_TIMESTAMP DATABASE DEFAULT DEFERRABLE DEFERRED DELETE DESC DETACH DISTINCT DO DROP "
        "EACH ELSE END ESCAPE EXCEPT EXCLUDE EXCLUSIVE EXISTS EXPLAIN FAIL FILTER FIRST FOLLOWING FOR FOREIGN "
        "FROM FULL GENERATED GLOB GROUP GROUPS HAVING IF IGNORE IMMEDIATE IN INDEX INDEXED INITIALLY INNER INSERT "
        "INSTEAD INTERSECT INTO IS ISNULL JOIN KEY LAST LEFT LIKE LIMIT MATCH MATERIALIZED NATURAL NO NOT NOTHING "
        "NOTNULL NULL NULLS OF OFFSET ON OR ORDER OTHERS OUTER OVER PARTITION PLAN PRAGMA PRECEDING PRIMARY QUERY "
        "RAISE RANGE RECURSIVE REFERENCES REGEXP REINDEX RELEASE RENAME REPLACE RESTRICT RETURNING RIGHT ROLLBACK "
        "ROW ROWS SAVEPOINT SELECT SET TABLE TEMP TEMPORARY THEN TIES TO TRANSACTION TRIGGER UNBOUNDED UNION "
        "UNIQUE UPDATE USING VACUUM VALUES VIEW VIRTUAL WHEN WHERE WINDOW WITH WITHOUT "
        "TRUE FALSE");
    return words;
}

// Reserved and type-or-function-name keywords, and the column-name keywords
// that cannot stand as a bare column either.
const WordSet& postgresqlWords()
{
    // The last group makes names such as time or position quoted, although PostgreSQL accepts some
    // of these words bare in other places.
    static const WordSet words = wordSet(
        "ALL ANALYSE ANALYZE AND ANY ARRAY AS ASC ASYMMETRIC BOTH CASE CAST CHECK COLLATE COLUMN CONSTRAINT CREATE "
        "CURRENT_CATALOG CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER DEFAULT DEFERRABLE DESC "
        "DISTINCT DO ELSE END EXCEPT FALSE FETCH FOR FOREIGN FROM GRANT GROUP HAVING IN INITIALLY INTERSECT INTO "
        "LATERAL LEADING LIMIT LOCALTIME LOCALTIMESTAMP NOT NULL OFFSET ON ONLY OR ORDER PLACING PRIMARY REFERENCES "
        "RETURNING SELECT SESSION_USER SOME SYMMETRIC SYSTEM_USER TABLE THEN TO TRAILING TRUE UNION UNIQUE USER USING "
        "VARIADIC WHEN WHERE WINDOW WITH "
        "AUTHORIZATION BINARY COLLATION CONCURRENTLY CROSS CURRENT_SCHEMA FREEZE FULL ILIKE INNER IS ISNULL JOIN LEFT "
        "LIKE NATURAL NOTNULL OUTER OVERLAPS RIGHT SIMILAR TABLESAMPLE VERBOSE "
        "BETWEEN BIGINT BIT BOOLEAN CHAR CHARACTER COALESCE DEC DECIMAL EXISTS EXTRACT FLOAT GREATEST GROUPING INOUT "
        "INT INTEGER INTERVAL LEAST NATIONAL NCHAR NONE NORMALIZE NULLIF NUMERIC OUT OVERLAY POSITION PRECISION REAL "
        "ROW SETOF SMALLINT SUBSTRING TIME TIMESTAMP TREAT TRIM VALUES VARCHAR XMLATTRIBUTES XMLCONCAT XMLELEMENT "
        "XMLEXISTS XMLFOREST XMLNAMESPACES XMLPARSE XMLPI XMLROOT XMLSERIALIZE XMLTABLE");
    return words;
}

// MariaDB's reserved words, and the select options that it takes as such
// before the first select item (SELECT sql_cache FROM t is no column).
const WordSet& mariadbWords()
{
    // Serves MySQL as well as MariaDB. The select options mentioned above are the three words of
    // the last piece.
    static const WordSet words = wordSet(
        "ACCESSIBLE ADD ALL ALTER ANALYZE AND AS ASC ASENSITIVE BEFORE BETWEEN BIGINT BINARY BLOB BOTH BY CALL "
        "CASCADE CASE CHANGE CHAR CHARACTER CHECK COLLATE COLUMN CONDITION CONSTRAINT CONTINUE CONVERT CREATE CROSS "
        "CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DATABASES DAY_HOUR "
        "DAY_MICROSECOND DAY_MINUTE DAY_SECOND DEC DECIMAL DECLARE DEFAULT DELAYED DELETE DELETE_DOMAIN_ID DESC "
        "DESCRIBE DETERMINISTIC DISTINCT DISTINCTROW DIV DO_DOMAIN_IDS DOUBLE DROP DUAL EACH ELSE ELSEIF ENCLOSED "
        "ESCAPED EXCEPT EXISTS EXIT EXPLAIN FALSE FETCH FLOAT FLOAT4 FLOAT8 FOR FORCE FOREIGN FROM FULLTEXT GENERAL "
        "GRANT GROUP HAVING HIGH_PRIORITY HOUR_MICROSECOND HOUR_MINUTE HOUR_SECOND IF IGNORE IGNORE_DOMAIN_IDS "
        "IGNORE_SERVER_IDS IN INDEX INFILE INNER INOUT INSENSITIVE INSERT INT INT1 INT2 INT3 INT4 INT8 INTEGER "
        "INTERSECT INTERVAL INTO IS ITERATE JOIN KEY KEYS KILL LEADING LEAVE LEFT LIKE LIMIT LINEAR LINES LOAD "
        "LOCALTIME LOCALTIMESTAMP LOCK LONG LONGBLOB LONGTEXT LOOP LOW_PRIORITY MASTER_HEARTBEAT_PERIOD "
        "MASTER_SSL_VERIFY_SERVER_CERT MATCH MAXVALUE MEDIUMBLOB MEDIUMINT MEDIUMTEXT MIDDLEINT MINUTE_MICROSECOND "
        "MINUTE_SECOND MOD MODIFIES NATURAL NOT NO_WRITE_TO_BINLOG NULL NUMERIC OFFSET ON OPTIMIZE OPTION OPTIONALLY "
        "OR ORDER OUT OUTER OUTFILE OVER PAGE_CHECKSUM PARSE_VCOL_EXPR PARTITION POSITION PRECISION PRIMARY "
        "PROCEDURE PURGE RANGE READ READS READ_WRITE REAL RECURSIVE REF_SYSTEM_ID REFERENCES REGEXP RELEASE RENAME "
        "REPEAT REPLACE REQUIRE RESIGNAL RESTRICT RETURN RETURNING REVOKE RIGHT RLIKE ROW_NUMBER ROWS SCHEMA SCHEMAS "
        "SECOND_MICROSECOND SELECT SENSITIVE SEPARATOR SET SHOW SIGNAL SLOW SMALLINT SPATIAL SPECIFIC SQL "
        "SQLEXCEPTION SQLSTATE SQLWARNING SQL_BIG_RESULT SQL_CALC_FOUND_ROWS SQL_SMALL_RESULT SSL STARTING "
        "STATS_AUTO_RECALC STATS_PERSISTENT STATS_SAMPLE_PAGES STRAIGHT_JOIN TABLE TERMINATED THEN TINYBLOB TINYINT "
        "TINYTEXT TO TRAILING TRIGGER TRUE UNDO UNION UNIQUE UNLOCK UNSIGNED UPDATE USAGE USE USING UTC_DATE "
        "UTC_TIME UTC_TIMESTAMP VALUES VARBINARY VARCHAR VARCHARACTER VARYING WHEN WHERE WHILE WINDOW WITH WRITE XOR "
        "YEAR_MONTH ZEROFILL "
        "SQL_BUFFER_RESULT SQL_CACHE SQL_NO_CACHE");
    return words;
}

const WordSet& sqlServerWords()
{
    // Words that cannot be used bare as a name in SQL Server, in upper case like the other lists.
    static const WordSet words = wordSet(
        "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE BULK BY CASCADE CASE CHECK "
        "CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN COMMIT COMPUTE CONSTRAINT CONTAINS CONTAINSTABLE CONTINUE "
        "CONVERT CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DBCC "
        "DEALLOCATE DECLARE DEFAULT DELETE DENY DESC DISK DISTINCT DISTRIBUTED DOUBLE DROP DUMP ELSE END ERRLVL "
        "ESCAPE EXCEPT EXEC EXECUTE EXISTS EXIT EXTERNAL FETCH FILE FILLFACTOR FOR FOREIGN FREETEXT FREETEXTTABLE FROM "
        "FULL FUNCTION GOTO GRANT GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT IDENTITYCOL IF IN INDEX INNER INSERT "
        "INTERSECT INTO IS JOIN KEY KILL LEFT LIKE LINENO LOAD MERGE NATIONAL NOCHECK NONCLUSTERED NOT NULL NULLIF OF "
        "OFF OFFSETS ON OPEN OPENDATASOURCE OPENQUERY OPENROWSET OPENXML OPTION OR ORDER OUTER OVER PERCENT PIVOT "
        "PLAN PRECISION PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR READ READTEXT RECONFIGURE REFERENCES "
        "REPLICATION RESTORE RESTRICT RETURN REVERT REVOKE RIGHT ROLLBACK ROWCOUNT ROWGUIDCOL RULE SAVE SCHEMA "
        "SECURITYAUDIT SELECT SEMANTICKEYPHRASETABLE SEMANTICSIMILARITYDETAILSTABLE SEMANTICSIMILARITYTABLE "
        "SESSION_USER SET SETUSER SHUTDOWN SOME STATISTICS SYSTEM_USER TABLE TABLESAMPLE TEXTSIZE THEN TO TOP TRAN "
        "TRANSACTION TRIGGER TRUNCATE TRY_CONVERT TSEQUAL UNION UNIQUE UNPIVOT UPDATE UPDATETEXT USE USER VALUES "
        "VARYING VIEW WAITFOR WHEN WHERE WHILE WITH WITHIN WRITETEXT");
    return words;
}

// Oracle's reserved words; Dameng reserves these and its row-limit words too.
// The functions that take no brackets are read as calls where a bare name
// stands, and so are the boolean values.
const WordSet& oracleWords()
{
    // Oracle and Dameng share this one set, so a word listed for the sake of one of them, such as
    // TOP or LIMIT, is quoted for the other too.
    static const WordSet words = wordSet(
        "ACCESS ADD ALL ALTER AND ANY AS ASC AUDIT BETWEEN BY CHAR CHECK CLUSTER COLUMN COMMENT COMPRESS CONNECT "
        "CREATE CURRENT DATE DECIMAL DEFAULT DELETE DESC DISTINCT DROP ELSE EXCLUSIVE EXISTS FILE FLOAT FOR FROM "
        "GRANT GROUP HAVING IDENTIFIED IMMEDIATE IN INCREMENT INDEX INITIAL INSERT INTEGER INTERSECT INTO IS LEVEL "
        "LIKE LOCK LONG MAXEXTENTS MINUS MLSLABEL MODE MODIFY NOAUDIT NOCOMPRESS NOT NOWAIT NULL NUMBER OF OFFLINE ON "
        "ONLINE OPTION OR ORDER PCTFREE PRIOR PUBLIC RAW RENAME RESOURCE REVOKE ROW ROWID ROWNUM ROWS SELECT SESSION "
        "SET SHARE SIZE SMALLINT START SUCCESSFUL SYNONYM SYSDATE TABLE THEN TO TRIGGER UID UNION UNIQUE UPDATE USER "
        "VALIDATE VALUES VARCHAR VARCHAR2 VIEW WHENEVER WHERE WITH "
        "CROSS FULL INNER JOIN LEFT NATURAL OUTER RIGHT USING OFFSET FETCH LIMIT TOP CASE WHEN END IF NEXT EXCEPT "
        "LATERAL RETURNING OVER WINDOW PARTITION "
        "CURRENT_DATE CURRENT_TIMESTAMP LOCALTIMESTAMP SYSTIMESTAMP SESSIONTIMEZONE DBTIMEZONE TRUE FALSE");
    return words;
}

// The letters as the C locale has them: the only ones a name can change or
// be judged by here.
bool isAsciiAlpha(char c)
{
    // Bytes of a multi-byte UTF-8 character lie outside both ranges whether char is signed or not,
    // so a name with an accented letter counts as not plain and gets quoted.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char c)
{
    // Used for the characters after the first; a digit is not allowed at the start by either of
    // the identifier checks.
    return isAsciiAlpha(c) || (c >= '0' && c <= '9');
}

std::string upper(std::string s)
{
    // Works on its own copy of the name. Bytes other than a to z stay as they are, so multi-byte
    // characters pass through intact.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s)
{
    // The counterpart of upper(), used for the databases that fold bare names to lower case.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isPlainIdentifier(const std::string& name)
{
    // The empty test comes first, since name[0] is looked at next. An empty name is not plain and
    // so ends up as a pair of delimiters.
    if (name.empty() || !(isAsciiAlpha(name[0]) || name[0] == '_'))
        return false;
    // So _id2 is plain, while 2id, my col and a$b are not.
    for (char c : name)
        if (!isAsciiAlnum(c) && c != '_')
            return false;
    return true;
}

// Oracle and Dameng: an unquoted name starts with a letter and goes on with
// letters, digits, '_', '$' and '#'.
bool isOraclePlainIdentifier(const std::string& name)
{
    // Stricter at the start than isPlainIdentifier and looser after it: _id has to be quoted here,
    // while v$x and a#1 may stand bare.
    if (name.empty() || !isAsciiAlpha(name[0]))
        return false;
    for (char c : name)
        if (!isAsciiAlnum(c) && c != '_' && c != '$' && c != '#')
            return false;
    return true;
}

// Wraps a name and doubles each closing delimiter inside it, so that the name cannot end early.
// The opening one needs no doubling: a]b[c between square brackets becomes [a]]b[c].
std::string delimited(const std::string& name, char open, char close)
{
    std::string out(1, open);
    for (char c : name) {
        out += c;
        // Where both delimiters are the same character, this also covers the opening one: a"b
        // becomes "a""b".
        if (c == close)
            out += c;
    }
    out += close;
    return out;
}

} // namespace

// The comparison ignores ASCII case: Select, SELECT and select are the same word. For a database
// type without a list the answer is false, whatever the name.
bool isReservedWord(const std::string& name, int32_t databaseType)
{
    // A pointer, so that just the set of the database asked for is built and nothing is copied.
    const WordSet* words = nullptr;
    switch (databaseType) {
    case DatabaseTypeSQLite: words = &sqliteWords(); break;
    case DatabaseTypePostgreSQL:
    case DatabaseTypePostgreSQLFamily: words = &postgresqlWords(); break;
    case DatabaseTypeMySQL:
    case DatabaseTypeMariaDB: words = &mariadbWords(); break;
    case DatabaseTypeSQLServer: words = &sqlServerWords(); break;
    case DatabaseTypeOracle:
    case DatabaseTypeDameng: words = &oracleWords(); break;
    // Leaves before words is used, so the pointer is set whenever the lookup below is reached.
    default: return false;
    }
    // No word of the lists is longer than this: a longer name is none of them.
    constexpr size_t kLongestWord = 40;
    // Has to stand before the copy, which writes into a buffer of exactly this size. The longest
    // word in the lists has 30 characters; adding one longer than 40 means raising the limit, or
    // it would never be found.
    if (name.size() > kLongestWord)
        return false;
    // A buffer on the stack spares each lookup a string allocation. It needs no terminating zero,
    // as the view made from it carries the length.
    char word[kLongestWord];
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        word[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // The view into the buffer is used for this one lookup and not stored, so it may end with the
    // function.
    return words->count(std::string_view(word, name.size())) > 0;
}

// Returns the name ready to be put into SQL text: unchanged if it can stand bare, delimited
// otherwise. The third argument is ignored.
std::string quoteNameForDialect(const std::string& name, int32_t databaseType, int32_t)
{
    const bool oracleFamily = databaseType == DatabaseTypeOracle || databaseType == DatabaseTypeDameng;
    // Kept beyond the test below: it also tells whether a name that must be quoted could have been
    // written bare, and so whether it is to be folded.
    const bool plain = oracleFamily ? isOraclePlainIdentifier(name) : isPlainIdentifier(name);
    // Both conditions are needed: order has plain characters but is reserved, and my col is not
    // reserved but has a space. A name that passes keeps its case.
    if (plain && !isReservedWord(name, databaseType))
        return name;
    switch (databaseType) {
    case DatabaseTypeMySQL:
    case DatabaseTypeMariaDB: return delimited(name, '`', '`');
    // The one dialect here whose two delimiters differ.
    case DatabaseTypeSQLServer: return delimited(name, '[', ']');
    // These fold unquoted names: a reserved word written plain in the input
    // meant its folded form, so that is the name quoted.
    case DatabaseTypePostgreSQL:
    // ORDER is plain but reserved and becomes "order"; My Col is not plain, could only have been
    // written quoted, and keeps its case as "My Col".
    case DatabaseTypePostgreSQLFamily: return delimited(plain ? lower(name) : name, '"', '"');
    case DatabaseTypeOracle:
    // The same in the other direction: order becomes "ORDER". _id is not plain by the Oracle rule,
    // so it is quoted as it stands.
    case DatabaseTypeDameng: return delimited(plain ? upper(name) : name, '"', '"');
    // SQLite and the types without a word list: double quotes, with the case left alone, so Order
    // becomes "Order" for SQLite.
    default: return delimited(name, '"', '"');
    }
}

} // namespace YX::Test
