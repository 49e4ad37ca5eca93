# The named colours include the table that tools/colortable generates.
add_dependencies(zel_foundation zel_named_colors)
