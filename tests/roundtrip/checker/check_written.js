#!/usr/bin/env node
// Checks the SQL that the writer produced in the corpus round trip (the
// --written file of yx_roundtrip) with a parser of another make:
// node-sql-parser's TransactSQL, MySQL and MariaDB grammars.
//
//   node check_written.js WRITTEN GAPS REPORT
//
// A written statement that the checker refuses is, in this order:
//   - a known checker gap, when GAPS lists it (with its reason): the text is
//     one the real engine accepts (MariaDB; not when the server refuses the
//     written text) or SQL Server's own syntax, and the checker's grammar
//     lacks the construct;
//   - no news, when the real engine refused the input already (MySQL and
//     MariaDB) or the checker refuses the input too (SQL Server, which has no
//     engine here): the statement is no SQL of that dialect to begin with;
//   - a failure otherwise: the writer made text that the checker refuses
//     where it took the input, or that the MariaDB server accepts.
// Every refused statement goes to REPORT with its reason; failures are
// printed too, and make the exit code 1. A listed gap that no statement needs
// any longer is printed, so that the list only shrinks.
'use strict';

const fs = require('fs');

const [writtenPath, gapsPath, reportPath] = process.argv.slice(2);
if (!reportPath) {
  console.error('usage: check_written.js WRITTEN GAPS REPORT');
  process.exit(2);
}

const { Parser } = require('node-sql-parser');
const checkerVersion = require('node-sql-parser/package.json').version;
const grammars = { sqlserver: 'TransactSQL', mysql: 'MySQL', mariadb: 'MariaDB' };

// corpus-file TAB dialect TAB statement-hash TAB reason; '#' starts a comment.
function loadGaps(file) {
  const gaps = new Map();
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
    if (!line.trim() || line.startsWith('#')) return;
    const parts = line.split('\t');
    if (parts.length !== 4 || !parts[3].trim()) {
      console.error(`${file}:${i + 1}: expected four fields separated by tabs, the last a reason`);
      process.exit(2);
    }
    gaps.set(parts.slice(0, 3).join('\t'), { reason: parts[3], used: false });
  });
  return gaps;
}

function refusal(parser, sql, grammar) {
  try {
    parser.astify(sql, { database: grammar });
    return null;
  } catch (e) {
    const offset = e.location && e.location.start ? e.location.start.offset : -1;
    const near = offset >= 0 ? ` near ${JSON.stringify(sql.slice(offset, offset + 30))}` : '';
    return String(e.message).split('\n')[0].slice(0, 160) + near;
  }
}

const gaps = loadGaps(gapsPath);
const parser = new Parser();
const tally = {};
const report = [];
const failures = [];

for (const line of fs.readFileSync(writtenPath, 'utf8').split('\n')) {
  if (!line) continue;
  const r = JSON.parse(line);
  const grammar = grammars[r.dialect];
  if (!grammar) continue;
  const t = (tally[r.dialect] = tally[r.dialect] || { written: 0, accepted: 0, gaps: 0, foreign: 0, failures: 0 });
  t.written++;
  const refused = refusal(parser, r.sql, grammar);
  if (!refused) {
    t.accepted++;
    continue;
  }
  const key = [r.file, r.dialect, r.hash].join('\t');
  const where = `${r.dialect} ${r.file} ${r.hash}`;
  const gap = gaps.get(key);
  let reason;
  if (gap && r.engine !== 'rejected') {
    gap.used = true;
    t.gaps++;
    reason = `known checker gap: ${gap.reason}`;
  } else if (r.dialect === 'sqlserver' ? refusal(parser, r.input, grammar) : r.engine === '-') {
    t.foreign++;
    reason = r.dialect === 'sqlserver' ? 'the checker refuses the input too' : 'the MariaDB server refuses the input';
  } else {
    t.failures++;
    reason =
      r.engine === 'accepted'
        ? 'FAILED: the MariaDB server accepts the written text; list the checker gap with its reason, or mend the writer'
        : r.engine === 'rejected'
          ? 'FAILED: the MariaDB server refuses the written text too'
          : 'FAILED: the checker takes the input but refuses the written text';
    failures.push(`${where}: ${reason}\n  checker: ${refused}\n-- input:\n${r.input}\n-- written:\n${r.sql}\n`);
  }
  report.push(`${where}: ${reason}\n  checker: ${refused}`);
}

fs.writeFileSync(reportPath, report.join('\n') + '\n');
console.log(`== written SQL checked by node-sql-parser ${checkerVersion} (${Object.values(grammars).join(', ')})`);
console.log('dialect     written  accepted  known gaps  not that SQL  failures');
for (const [dialect, t] of Object.entries(tally))
  console.log(
    `${dialect.padEnd(10)} ${String(t.written).padStart(8)} ${String(t.accepted).padStart(9)} ` +
      `${String(t.gaps).padStart(11)} ${String(t.foreign).padStart(13)} ${String(t.failures).padStart(9)}`,
  );
console.log(`every refused statement with its reason: ${reportPath}`);
for (const [key, gap] of gaps)
  if (!gap.used) console.log(`known checker gap no longer needed (remove it): ${key.replace(/\t/g, ' ')}`);
for (const f of failures) console.log(`\n${f}`);
if (Object.keys(tally).length === 0) {
  console.log('no written statement to check');
  process.exit(1);
}
process.exit(failures.length ? 1 : 0);
