// Test helper: skips a test whose parameters the dictionary does not yet give the width or the
// number of elements the behaviour under test needs.
#pragma once
#include <gtest/gtest.h>

#include "kernel/SMON-PRIV.h"

#define REQUIRE_DICT_SHAPE(name, width, elems)                                                        \
  do {                                                                                                 \
    int p_ = Sdb_pnum(name);                                                                           \
    if (Sdb_elem_size(p_) < (width) || Sdb_count(p_) < (elems))                                        \
      GTEST_SKIP() << "dictionary gives " name " " << Sdb_elem_size(p_) << " bytes x " << Sdb_count(p_) \
                   << " elements; needs " << (width) << " x " << (elems);                              \
  } while (0)
