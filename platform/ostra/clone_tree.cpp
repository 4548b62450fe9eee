#include "platform/ostra/clone_tree.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/ostra/lexer.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/parser.h"
#include "platform/ostra/tree.h"

namespace ostra {

namespace {

// One copy of a tree: nodes are copied when taken from the pending lists, and
// their children become pending with the place that will point to them.
class Cloner {
public:
  // `old_` starts at the table's first token, so an index into it is also an index into the new
  // token array.
  Cloner(OstraHandle& to, const OstraHandle& from, const DerivedTable& table, uint32_t firstByte)
      : to_(to), arena_(to.arena), tokenBase_(table.tokenBegin), byteBase_(firstByte),
        old_(from.tokens + table.tokenBegin), count_(table.tokenEnd - table.tokenBegin) {}

  // The tokens of `to`, where they have moved apart from those of `from`.
  void tokensMovedTo(const Token* tokens) { new_ = tokens; }

  OstraSelect* select(const OstraSelect& s) {
    auto* c = arena_.make<OstraSelect>();
    c->owner = &to_;
    c->start = begin(s.start);
    c->length = end(s.start + s.length) - c->start;
    c->distinct = s.distinct;
    c->percent = s.percent;
    c->fetchOption = text(s.fetchOption);
    c->offset = text(s.offset);
    c->limit = text(s.limit);
    c->returnOption = text(s.returnOption);
    // A negative part is absent and stays -1. PartEnd is where a span ends, so it maps through
    // end(); the others are starts and map through begin().
    for (int i = 0; i < PartCount; ++i) {
      if (s.parts[i] < 0) c->parts[i] = -1;
      else c->parts[i] = int(i == PartEnd ? end(uint32_t(s.parts[i])) : begin(uint32_t(s.parts[i])));
    }
    columns(c->columns, s.columns);
    columns(c->groupBy, s.groupBy);
    columns(c->orderBy, s.orderBy);
    later(s.from, &c->from);
    later(s.where, &c->where);
    later(s.having, &c->having);
    // Until this runs, the children queued above are not yet in the new tree.
    run();
    return c;
  }

private:
  // `place` lies inside a node or array already copied, which must not move before the entry is
  // taken.
  template <class N> struct Pending {
    const N* from;
    N** place;
  };

  OstraHandle& to_;
  Arena& arena_;
  const uint32_t tokenBase_;
  const uint32_t byteBase_;
  const Token* old_; // the tokens of the table in the other handle
  const uint32_t count_;
  const Token* new_ = nullptr; // set where the tokens have moved apart
  std::vector<Pending<OstraTable>> tables_;
  std::vector<Pending<OstraExpr>> exprs_;
  std::vector<Pending<OstraColumn>> columns_;

  // A null child queues nothing, so its place keeps the value it was constructed with.
  void later(const OstraTable* t, OstraTable** place) {
    if (t) tables_.push_back({t, place});
  }
  void later(const OstraExpr* e, OstraExpr** place) {
    if (e) exprs_.push_back({e, place});
  }
  void later(const OstraColumn* c, OstraColumn** place) {
    if (c) columns_.push_back({c, place});
  }

  // Copying one kind of node may queue another kind, so the outer loop ends only when all three
  // lists are empty at once.
  void run() {
    while (!tables_.empty() || !exprs_.empty() || !columns_.empty()) {
      while (!tables_.empty()) {
        // Taken by value and popped before the copy, because table() may push to this same vector
        // and reallocate it.
        Pending<OstraTable> p = tables_.back();
        tables_.pop_back();
        *p.place = table(*p.from);
      }
      while (!exprs_.empty()) {
        Pending<OstraExpr> p = exprs_.back();
        exprs_.pop_back();
        *p.place = expr(*p.from);
      }
      while (!columns_.empty()) {
        Pending<OstraColumn> p = columns_.back();
        columns_.pop_back();
        *p.place = column(*p.from);
      }
    }
  }

  template <class N> N* node() { return new (arena_.allocate(sizeof(N), alignof(N))) N(); }

  // With a table that starts at token 12, index 15 becomes 3; kNoMatch must pass unchanged or it
  // would look like a real index.
  uint32_t token(uint32_t i) const { return i == kNoMatch ? kNoMatch : i - tokenBase_; }

  // Every span of the tree begins where a token begins and ends where one
  // ends: where the tokens have moved apart, they tell where it went.
  uint32_t begin(uint32_t at) const {
    if (!new_) return at - byteBase_;
    // If old tokens begin at 40, 47 and 49, then 47 finds index 1 and gives the new begin of token
    // 1. An offset past the last begin gives index `count_`, which is the End token.
    const Token* t = std::lower_bound(old_, old_ + count_, at, [](const Token& k, uint32_t b) { return k.begin < b; });
    return new_[t - old_].begin;
  }
  uint32_t end(uint32_t at) const {
    if (!new_) return at - byteBase_;
    // Searches by token ends, not begins: the blanks after a token may differ in the new text, so
    // the next token's begin would not tell where this one ends.
    const Token* t = std::lower_bound(old_, old_ + count_, at, [](const Token& k, uint32_t e) { return k.end < e; });
    return new_[t - old_].end;
  }

  // A fixed text may lie in the other handle's memory: it is copied. The
  // lazily made answer of a span is not read (nor copied).
  Text text(const Text& t) {
    switch (t.kind()) {
    case Text::None: return Text();
    case Text::Fixed: return Text::fixed(arena_.copy(t.value, std::strlen(t.value)));
    default: return Text::make(begin(t.begin), end(t.end()), t.kind());
    }
  }

  void columns(ArenaVector<OstraColumn*>& to, const ArenaVector<OstraColumn*>& from) {
    if (!from.size) return;
    // Reserved at full size up front, since the addresses of the slots go onto the pending list
    // and growth would leave them dangling.
    to.reserve(arena_, from.size);
    to.size = from.size;
    for (uint32_t i = 0; i < from.size; ++i) {
      to.data[i] = nullptr;
      later(from.data[i], &to.data[i]);
    }
  }

  OstraTable* table(const OstraTable& t) {
    auto* c = node<OstraTable>();
    c->owner = &to_;
    c->parens = t.parens;
    c->joinOp = text(t.joinOp);
    c->name = text(t.name);
    c->parent = text(t.parent);
    c->parent0 = text(t.parent0);
    c->parent1 = text(t.parent1);
    c->alias = text(t.alias);
    c->complex = text(t.complex);
    c->quoted = t.quoted;
    c->outerBegin = token(t.outerBegin);
    c->outerEnd = token(t.outerEnd);
    later(t.left, &c->left);
    later(t.right, &c->right);
    later(t.on, &c->on);
    return c;
  }

  OstraExpr* expr(const OstraExpr& e) {
    auto* c = node<OstraExpr>();
    c->owner = &to_;
    c->parens = e.parens;
    c->negated = e.negated;
    c->isUsing = e.isUsing;
    c->referenceParts = e.referenceParts;
    c->op = e.op; // a fixed operator text
    c->outerBegin = token(e.outerBegin);
    c->outerEnd = token(e.outerEnd);
    c->innerBegin = token(e.innerBegin);
    c->innerEnd = token(e.innerEnd);
    if (e.usingItems) {
      // The items are texts with no child nodes, so they are copied at once instead of queued.
      auto* items = arena_.make<ArenaVector<Text>>();
      items->reserve(arena_, e.usingItems->size);
      for (uint32_t i = 0; i < e.usingItems->size; ++i) items->push(arena_, text((*e.usingItems)[i]));
      c->usingItems = items;
    }
    later(e.left, &c->left);
    later(e.right, &c->right);
    later(e.list, &c->list);
    return c;
  }

  OstraColumn* column(const OstraColumn& k) {
    auto* c = node<OstraColumn>();
    c->owner = &to_;
    c->begin = token(k.begin);
    c->end = token(k.end);
    c->aliasToken = token(k.aliasToken);
    c->desc = k.desc;
    c->textOnly = k.textOnly;
    // A chain of columns is followed one link at a time, each copy queuing the next.
    later(k.next, &c->next);
    return c;
  }
};

} // namespace

void cloneDerivedTable(OstraHandle& to, const OstraHandle& from, const DerivedTable& table, uint32_t base,
                       const uint32_t* begins) {
  if (!table.select) {
    // Rejected as the parse of the text alone would reject it (no answer of
    // a rejected handle reads its tokens).
    // A construct noted at the closing bracket stands at the end of the text alone.
    const uint32_t at = table.unsupportedToken;
    const uint32_t offset = at >= table.tokenEnd ? to.length
                            : begins            ? begins[at - table.tokenBegin]
                                                : from.tokens[at].begin - base;
    to.errors = 1;
    to.errorMessage = unsupportedMessage(to.arena, to.text, offset, table.unsupported);
    return;
  }
  const uint32_t count = table.tokenEnd - table.tokenBegin;
  auto* tokens = static_cast<Token*>(to.arena.allocate(sizeof(Token) * (size_t(count) + 1), alignof(Token)));
  std::memcpy(static_cast<void*>(tokens), from.tokens + table.tokenBegin, sizeof(Token) * count);
  for (uint32_t i = 0; i < count; ++i) {
    Token& t = tokens[i];
    if (begins) {
      t.end = begins[i] + (t.end - t.begin);
      t.begin = begins[i];
    } else {
      t.begin -= base;
      t.end -= base;
    }
    if (t.match != kNoMatch) t.match -= table.tokenBegin;
  }
  Token& end = tokens[count];
  end.begin = end.end = to.length;
  end.match = kNoMatch;
  end.type = T::End;
  end.bad = Bad::None;
  end.kw = KW_NONE;
  to.tokens = tokens;
  Cloner cloner(to, from, table, base);
  if (begins) cloner.tokensMovedTo(tokens);
  to.select = cloner.select(*table.select);
  to.statementType = OSTRA_STMT_SELECT;
}

} // namespace ostra
