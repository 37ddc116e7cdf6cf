file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
# The generated header's declarations are checked against these definitions.
file(WRITE ${OUT} "#include \"assets/EmbeddedData.hpp\"\n\nextern const unsigned char ${SYM}[] = {${body} 0x00};\nextern const std::size_t ${SYM}_size = ${size};\n")
