# Makes the version of project() into what the program carries: a header for
# the compiler and windres, and the application manifest. The version the user
# is shown (About box, ProductVersion) is major "." minor patch: 1.6.0.1 shows 1.60.
if(PROJECT_VERSION_TWEAK STREQUAL "")
  message(FATAL_ERROR "project() needs all four parts of the version (major.minor.patch.tweak) for the version resource")
endif()
set(VORLEN_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
set(VORLEN_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/res/vorlen_version.h.in ${VORLEN_GENERATED_DIR}/vorlen_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/vorlen.manifest.in ${VORLEN_GENERATED_DIR}/vorlen.manifest @ONLY)
