# Warnings are errors on our own code only; third-party headers come in as system includes.
function(vindrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  # GCC 12 at -O3 warns inside libstdc++ headers where nothing is wrong, once it has inlined them
  # into our code: -Wrestrict on the memcpy of a short std::string concatenation (char_traits.h),
  # -Wmaybe-uninitialized on members of the inactive alternatives of a std::variant or an empty
  # std::optional (shared_ptr_base.h, basic_string.h), -Wstringop-overflow on inlined copies
  # (stl_algobase.h). Off for Release with GCC 12 only; the default build keeps them as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release>:-Wno-restrict;-Wno-maybe-uninitialized;-Wno-stringop-overflow>")
  endif()
endfunction()

if(VINDREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
