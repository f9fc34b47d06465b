# Draws one map's menu picture: cmake -DRENDER=<frontveil-render> -DMAP=<map.json> -DMODELS=<dir>
# -DOUT=<picture.png> -P RenderPreview.cmake. Quiet unless the drawing fails.
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
get_filename_component(folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(
    COMMAND ${RENDER} ${MAP} -o ${OUT} --size 480x270 --camera Preview --models ${MODELS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "frontveil-render could not draw ${MAP}:\n${output}")
endif()
