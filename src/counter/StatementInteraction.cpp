// The account statement's branches in the interaction layer: those of every
// counter-paper scene under its names, the goodbye at the statement's press,
// its animation event and the drawing hook of the customer's pad.
#include "counter/StatementManager.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/DrawingSurface.h"
#include "game/GameKeys.h"
#include "interaction/LoadData.h"

namespace bank {

namespace {

using M = StatementManager;

// The details after the name and the account number.
constexpr PaperEntry<M> kEntries[] = {
    {.enter = "EnterDate",
     .autoFill = "AutoFillDateStatement",
     .paper = &M::date,
     .canvas = &M::dateCanvas,
     .tweens = "date"},
};
const PaperBranches<M> branches(M::kPaper, kEntries);

const SpriteRoleBranch statementReturn("isStatementReturn", [](PressDragHandler&) {
  if (auto* s = M::instance.live()) s->goodbye();
});

const LoadDataHandler activeCilentStatement("ActiveCilentStatement", [](LoadData&) {
  if (auto* s = M::instance.live()) s->ActiveUserStatement();
});

const DrawingHook signing(DrawFamily::Client, scenes::AccountStatement, [] {
  auto* s = M::instance.live();
  if (!s) return;
  show(s->signatureDone, true);
  tweenPlayAll("Move");
});

}  // namespace

}  // namespace bank
