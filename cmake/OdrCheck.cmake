# One-definition check. Two different classes with one name in one namespace
# link without a word: the linker keeps one copy of their inline members (a
# destructor, say) for both, and the program destroys one type with the
# other's code. GCC sees the clash only when it compares the types of all
# translation units at link time, so the program is linked a second time,
# with link-time optimisation over every object of every library, and a
# clash (or a function declared with two different types) fails the build.
# The ordinary links stay plain links of the fat objects' machine code.
#
# Include after the libraries are defined; CORVANE_ODR_CHECK must be set
# before them (their objects carry the compiler's view only then).
if(NOT CORVANE_ODR_CHECK)
  return()
endif()

get_property(corvane_libraries GLOBAL PROPERTY CORVANE_LIBRARIES)
add_executable(corvane_odr_check "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
set_target_properties(corvane_odr_check PROPERTIES CORVANE_LTO_LINK ON)
# Every object of every library, used or not, so that no type escapes.
set(whole_archives "")
foreach(library IN LISTS corvane_libraries)
  list(APPEND whole_archives "$<TARGET_FILE:${library}>")
endforeach()
target_link_libraries(corvane_odr_check PRIVATE
  -Wl,--whole-archive ${whole_archives} -Wl,--no-whole-archive ${corvane_libraries} Qt6::Widgets)
target_compile_options(corvane_odr_check PRIVATE -flto=auto -ffat-lto-objects)
# The link optimises the whole program again (about a minute of one core);
# QHash inlined across units gives a known false size warning there, which
# only this link sees.
target_link_options(corvane_odr_check PRIVATE
  -flto=auto -Werror=odr -Werror=lto-type-mismatch -Wno-alloc-size-larger-than)
