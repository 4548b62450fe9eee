#include "platform/ostra/clone_tree.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/ostra/lexer.h"
#include "platform/ostra/ostra.h"
#include "platform/ostra/tree.h"

namespace ostra {

namespace {

// One copy of a tree: nodes are copied when taken from the pending lists, and
// their children become pending with the place that will point to them.
class Cloner {
public:
  Cloner(OstraHandle& to, uint32_t firstToken, uint32_t firstByte)
      : to_(to), arena_(to.arena), tokenBase_(firstToken), byteBase_(firstByte) {}

  OstraSelect* select(const OstraSelect& s) {
    auto* c = arena_.make<OstraSelect>();
    c->owner = &to_;
    c->start = s.start - byteBase_;
    c->length = s.length;
    c->distinct = s.distinct;
    c->percent = s.percent;
    c->fetchOption = text(s.fetchOption);
    c->offset = text(s.offset);
    c->limit = text(s.limit);
    c->returnOption = text(s.returnOption);
    for (int i = 0; i < PartCount; ++i) c->parts[i] = s.parts[i] < 0 ? -1 : s.parts[i] - int(byteBase_);
    columns(c->columns, s.columns);
    columns(c->groupBy, s.groupBy);
    columns(c->orderBy, s.orderBy);
    later(s.from, &c->from);
    later(s.where, &c->where);
    later(s.having, &c->having);
    run();
    return c;
  }

private:
  template <class N> struct Pending {
    const N* from;
    N** place;
  };

  OstraHandle& to_;
  Arena& arena_;
  const uint32_t tokenBase_;
  const uint32_t byteBase_;
  std::vector<Pending<OstraTable>> tables_;
  std::vector<Pending<OstraExpr>> exprs_;
  std::vector<Pending<OstraColumn>> columns_;

  void later(const OstraTable* t, OstraTable** place) {
    if (t) tables_.push_back({t, place});
  }
  void later(const OstraExpr* e, OstraExpr** place) {
    if (e) exprs_.push_back({e, place});
  }
  void later(const OstraColumn* c, OstraColumn** place) {
    if (c) columns_.push_back({c, place});
  }

  void run() {
    while (!tables_.empty() || !exprs_.empty() || !columns_.empty()) {
      while (!tables_.empty()) {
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

  uint32_t token(uint32_t i) const { return i == kNoMatch ? kNoMatch : i - tokenBase_; }

  // A fixed text may lie in the other handle's memory: it is copied. The
  // lazily made answer of a span is not read (nor copied).
  Text text(const Text& t) {
    switch (t.kind()) {
    case Text::None: return Text();
    case Text::Fixed: return Text::fixed(arena_.copy(t.value, std::strlen(t.value)));
    default: return Text::make(t.begin - byteBase_, t.end() - byteBase_, t.kind());
    }
  }

  void columns(ArenaVector<OstraColumn*>& to, const ArenaVector<OstraColumn*>& from) {
    if (!from.size) return;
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
    later(k.next, &c->next);
    return c;
  }
};

} // namespace

void cloneDerivedTable(OstraHandle& to, const OstraHandle& from, const DerivedTable& table, uint32_t base) {
  const uint32_t count = table.tokenEnd - table.tokenBegin;
  auto* tokens = static_cast<Token*>(to.arena.allocate(sizeof(Token) * (size_t(count) + 1), alignof(Token)));
  std::memcpy(static_cast<void*>(tokens), from.tokens + table.tokenBegin, sizeof(Token) * count);
  for (uint32_t i = 0; i < count; ++i) {
    Token& t = tokens[i];
    t.begin -= base;
    t.end -= base;
    if (t.match != kNoMatch) t.match -= table.tokenBegin;
  }
  Token& end = tokens[count];
  end.begin = end.end = to.length;
  end.match = kNoMatch;
  end.type = T::End;
  end.bad = Bad::None;
  end.kw = KW_NONE;
  to.tokens = tokens;
  to.select = Cloner(to, table.tokenBegin, base).select(*table.select);
  to.statementType = OSTRA_STMT_SELECT;
}

} // namespace ostra
