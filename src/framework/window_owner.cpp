/*
 * Holds the process's single WindowOwner pointer, read and replaced below.
 */
#include "framework/window_owner.h"

namespace framework {
namespace {

WindowOwner* gOwner = nullptr;

}  // namespace

WindowOwner* CurrentWindowOwner() {
  return gOwner;
}

void SetWindowOwner(WindowOwner* owner) {
  gOwner = owner;
}

}  // namespace framework
