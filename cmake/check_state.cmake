# Fails on mutable state that outlives a call and belongs to no object: a
# variable at namespace scope or a static one (in a function or a class)
# that is neither const nor constexpr. The one exception is the signal flags
# of src/platform/held_signals.cpp (volatile sig_atomic_t, all a signal
# handler may touch). The check reads lines: a namespace-scope definition
# starts at the first column and ends on its line, as clang-format lays it
# out; a static variable initialised with parentheses reads as a function,
# so such state is written with braces.
#   cmake -DROOT=<tree> -P check_state.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_state: ROOT is not set")
endif()

set(signal_flags "src/platform/held_signals.cpp")
# Words that begin a first-column line that defines no variable.
set(not_variable
  "^(const|constexpr|consteval|constinit[ \t]+const|using|typedef|namespace|struct|class|enum|union|template|friend|return|static_assert|extern \"C\"|#|}|\\[\\[|inline[ \t]+constexpr|inline[ \t]+const|static[ \t]+const|static[ \t]+constexpr|static[ \t]+inline[ \t]+const)")

set(faults 0)
set(count 0)
foreach(root src tools)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${root}/*.h ${ROOT}/${root}/*.cpp)
  foreach(file ${files})
    math(EXPR count "${count} + 1")
    file(STRINGS ${ROOT}/${file} lines)
    set(n 0)
    set(in_raw FALSE)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      # The text of a raw string literal is no code.
      if(in_raw)
        if(line MATCHES "\\)\"")
          set(in_raw FALSE)
        endif()
        continue()
      endif()
      if(line MATCHES "R\"\\(" AND NOT line MATCHES "R\"\\([^)]*\\)\"")
        set(in_raw TRUE)
      endif()
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX REPLACE "[ \t]+$" "" code "${code}")
      if(code STREQUAL "")
        continue()
      endif()
      set(fault FALSE)
      if(code MATCHES "^[ \t]+(static|thread_local)[ \t]")
        # A static or thread_local declaration inside a function or a class:
        # state unless const, or a function.
        string(REGEX REPLACE "^[ \t]+" "" decl "${code}")
        if(NOT decl MATCHES "^(static|thread_local|inline|[ \t])*(const|constexpr)[ \t]"
           AND NOT decl MATCHES "^[^=;{]*\\(")
          set(fault TRUE)
        endif()
      elseif(code MATCHES "^[A-Za-z_]" AND code MATCHES ";$" AND NOT code MATCHES "${not_variable}")
        # A first-column statement: a variable unless it declares a function
        # (a parenthesis before any initialiser) or a type.
        if(NOT code MATCHES "^[^=;{]*\\(" AND NOT code MATCHES "^[^=;{]*[ \t]const[ \t]"
           AND NOT code MATCHES "[ \t:]operator[^A-Za-z0-9_]")
          set(fault TRUE)
        endif()
      endif()
      if(fault AND file STREQUAL signal_flags AND code MATCHES "^volatile[ \t]+(std::)?sig_atomic_t[ \t]")
        set(fault FALSE)
      endif()
      if(fault)
        string(STRIP "${code}" shown)
        math(EXPR faults "${faults} + 1")
        message(NOTICE "${file}:${n}: mutable state outside an object: ${shown}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "mutable global or static state, listed above: ${faults}")
endif()
message(STATUS "check_state: ${count} files, no mutable global or static state")
