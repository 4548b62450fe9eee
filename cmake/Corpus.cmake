# The SQL corpora: YX_CORPUS_DIR is the one place that says where they are.
# The corpus tests and the benchmarks get it compiled into their corpus reader,
# build.sh reads it from the cache for the fuzz seeds; a missing folder skips
# what needs it.
cmake_path(SET yx_default_corpus_dir NORMALIZE "${PROJECT_SOURCE_DIR}/../shared/corpus")
set(YX_CORPUS_DIR "${yx_default_corpus_dir}" CACHE PATH
    "Folder of the SQL corpora read by the corpus tests, the benchmarks and the fuzz seeds")

# The corpus reader of the tests and the benchmarks.
if(YX_TESTS OR YX_BENCH)
  add_library(yxcorpus STATIC ${PROJECT_SOURCE_DIR}/tests/platform/ostra/corpus_statements.cpp)
  target_compile_options(yxcorpus PRIVATE ${YX_WARNINGS})
  target_compile_definitions(yxcorpus PRIVATE YX_CORPUS_DIR="${YX_CORPUS_DIR}")
  target_include_directories(yxcorpus PUBLIC ${PROJECT_SOURCE_DIR}/tests)
endif()
