# SPDX-License-Identifier: MIT
# With SPIDER_LIBFUZZER every library is compiled with libFuzzer's coverage hooks and the
# sanitizers, so the fuzz targets are guided by the code they reach, not only by their own
# file; the targets themselves add -fsanitize=fuzzer (fuzz/CMakeLists.txt). Build such a
# tree with clang and only the fuzz targets (scripts/fuzz does).
if(SPIDER_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SPIDER_LIBFUZZER needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  # Two diagnostics only clang has, that the gcc builds' -Werror does not hold the code to.
  add_compile_options(-Wno-unused-private-field -Wno-potentially-evaluated-expression)
  add_link_options(-fsanitize=address,undefined)
endif()
