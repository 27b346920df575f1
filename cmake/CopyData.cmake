# Copies the shipped data tree (SRC) to the build's data folder (DST); a
# checkout without data yet still builds.
file(MAKE_DIRECTORY ${DST})
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
endif()
