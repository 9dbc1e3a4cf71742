# The game answers --version with the project's version.
target_compile_definitions(marrowdeep PRIVATE MARROWDEEP_VERSION="${PROJECT_VERSION}")
