# Makes the version of project() into what the program carries: a header for
# the compiler and windres, and the application manifest. The text "1.60" that
# the About box and ProductVersion show is major "." minor patch.
set(VORLEN_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
set(VORLEN_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/res/vorlen_version.h.in ${VORLEN_GENERATED_DIR}/vorlen_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/vorlen.manifest.in ${VORLEN_GENERATED_DIR}/vorlen.manifest @ONLY)
