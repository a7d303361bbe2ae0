/*
 * Keeps a copy of the table SetResources hands over and answers lookups by linear search; before
 * that the spans are empty and every lookup gives nullptr.
 */
#include "framework/resources.h"

namespace framework {
namespace {

ResourceTable gResources;

}  // namespace

void SetResources(const ResourceTable& table) {
  gResources = table;
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
  // With duplicate ids, the first in the table wins.
  for (const DialogTemplate* dialog : gResources.dialogs) {
    if (dialog->id == id) {
      return dialog;
    }
  }
  return nullptr;
}

std::span<const DialogTemplate* const> DialogTemplates() {
  return gResources.dialogs;
}

const IconResource* FindIcon(unsigned id) {
  for (const IconResource* icon : gResources.icons) {
    if (icon->id == id) {
      return icon;
    }
  }
  return nullptr;
}

}  // namespace framework
