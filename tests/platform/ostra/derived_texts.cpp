/*
 * Collects the bracketed leaf texts of a FROM tree as new inputs for the parser. An explicit stack
 * walks down the joins, and a leaf with neither a join operator nor a name gives its text less the
 * outer brackets. With `respaced` the blank-handling helpers then supply variants of that text,
 * each added only if the list lacks it.
 */
#include "derived_texts.h"

#include <algorithm>

namespace ostra_test {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Every run of blanks as `with`.
std::string blanksAs(const std::string& s, const std::string& with) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (!isBlank(s[i])) {
      out += s[i++];
      continue;
    }
    while (i < s.size() && isBlank(s[i])) ++i;
    out += with;
  }
  return out;
}

// Without the blanks around it and without the indentation of its first
// line at the start of every line, as the query parser tidies it.
std::string unindented(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  // Goes back from the first word to the start of its line; the blanks between are the
  // indentation. "\n    SELECT a\n    FROM t\n" has four of them and comes out as "SELECT a\nFROM
  // t".
  size_t line = b;
  while (line > 0 && s[line - 1] != '\n' && s[line - 1] != '\r') --line;
  const std::string indent = s.substr(line, b - line);
  std::string out;
  for (size_t i = b; i < e; ++i) {
    out += s[i];
    // The skip cannot run past e, since it covers blanks only and the byte before e is not blank.
    if (s[i] == '\n' && !indent.empty() && s.compare(i + 1, indent.size(), indent) == 0) i += indent.size();
  }
  return out;
}

} // namespace

std::vector<std::string> derivedTexts(OstraHandle* h, bool respaced) {
  std::vector<std::string> out;
  OstraSelect* s = ostra_select(h);
  if (!s) return out;
  std::vector<OstraTable*> stack;
  if (OstraTable* t = ostra_select_tab(s)) stack.push_back(t);
  while (!stack.empty()) {
    OstraTable* t = stack.back();
    stack.pop_back();
    if (OstraTable* l = ostra_select_tab_left(t)) stack.push_back(l);
    if (OstraTable* r = ostra_select_tab_right(t)) stack.push_back(r);
    if (ostra_select_tab_join_op(t) || ostra_select_tab_name(t)) continue;
    const char* complex = ostra_select_tab_complex(t);
    std::string text = complex ? complex : "";
    // "()" has nothing inside to parse, so three bytes are the least.
    if (text.size() < 3 || text.front() != '(' || text.back() != ')') continue;
    std::string inside = text.substr(1, text.size() - 2);
    out.push_back(inside);
    if (!respaced) continue;
    size_t b = 0, e = inside.size();
    while (b < e && isBlank(inside[b])) ++b;
    while (e > b && isBlank(inside[e - 1])) --e;
    for (const std::string& v : {inside.substr(b, e - b), unindented(inside), blanksAs(inside, " "),
                                 blanksAs(inside, "\n\t "), " " + blanksAs(inside, "\r\n") + "\n"})
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

} // namespace ostra_test
