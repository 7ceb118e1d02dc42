/*
 * Turns a button's index into a colour and sets it on the signature's line as a whole, parts
 * already drawn included.
 */
#include "flow/SignatureManager.h"

#include <iterator>

#include "flow/Signature.h"

namespace bank {

void SignatureManager::ChangeColor(int index) {
  static const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 235.0f / 255, 4.0f / 255, 1}, {0, 0, 1, 1},
                                  {0, 0, 0, 1}, {1, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
  if (index < 0 || index >= int(std::size(colours))) return;
  // Signature sets instance in its start, so a press before that has no line to colour.
  if (!Signature::instance || !Signature::instance->line) return;
  Signature::instance->line->color = colours[index];
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(SignatureManager) { t.op("ChangeColor", &SignatureManager::ChangeColor); }
