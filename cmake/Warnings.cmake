# Warnings for our own targets only; third-party code keeps its own flags.
function(mirrowen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
  if(MIRROWEN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
