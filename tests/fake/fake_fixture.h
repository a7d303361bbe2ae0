// Each test gets a fresh fake backend and the program's application object, as the
// framework's main function would set them up, without a window system.
#pragma once

#include <gtest/gtest.h>

#include "app/converter_app.h"
#include "fake_backend.h"

namespace fokuro::testing {

class FakeWindowTest : public ::testing::Test {
 protected:
  FakeWindowTest();
  ~FakeWindowTest() override;

  fake::FakeBackend backend;
  CConverterApp app;
};

}  // namespace fokuro::testing
