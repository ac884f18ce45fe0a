#!/usr/bin/env python3
"""Reads the resources of a Windows executable, for .ci/windows.sh.

  pe_resources.py version EXE    the version resource, one field a line:
                                 "fixed FileVersion 2.3.0.0", ...,
                                 "string ProductName kt2quor", ...
  pe_resources.py manifest EXE   the application manifest's bytes
"""
import struct
import sys

RT_VERSION = 16
RT_MANIFEST = 24


def sections(pe):
    header = struct.unpack_from('<I', pe, 0x3C)[0]
    if pe[header:header + 4] != b'PE\0\0':
        sys.exit('not a PE file')
    count = struct.unpack_from('<H', pe, header + 6)[0]
    optional_size = struct.unpack_from('<H', pe, header + 20)[0]
    optional = header + 24
    magic = struct.unpack_from('<H', pe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from('<I', pe, directories + 2 * 8)[0]
    table = optional + optional_size
    found = []
    for n in range(count):
        at = table + 40 * n
        size, rva, _, raw = struct.unpack_from('<IIII', pe, at + 8)
        found.append((rva, size, raw))
    return resource_rva, found


def at_rva(found, rva):
    for start, size, raw in found:
        if start <= rva < start + size:
            return raw + rva - start
    sys.exit('no section holds RVA %#x' % rva)


def resource(pe, kind):
    """The bytes of the first resource of the type `kind`."""
    resource_rva, found = sections(pe)
    if resource_rva == 0:
        sys.exit('no resources')
    root = at_rva(found, resource_rva)

    def first_entry(directory, wanted=None):
        named, numbered = struct.unpack_from('<HH', pe, directory + 12)
        for n in range(named + numbered):
            name, offset = struct.unpack_from('<II', pe, directory + 16 + 8 * n)
            if wanted is None or name == wanted:
                return offset
        sys.exit('no resource of type %d' % kind)

    offset = first_entry(root, kind)
    while offset & 0x80000000:
        offset = first_entry(root + (offset & 0x7FFFFFFF))
    rva, size = struct.unpack_from('<II', pe, root + offset)
    start = at_rva(found, rva)
    return pe[start:start + size]


def blocks(data, start, end):
    """The (key, value bytes, text?, children start, end) of each block."""
    while start + 6 <= end:
        length, value_length, text = struct.unpack_from('<HHH', data, start)
        if length == 0:
            break
        key_end = start + 6
        while data[key_end:key_end + 2] != b'\0\0':
            key_end += 2
        key = data[start + 6:key_end].decode('utf-16-le')
        value = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if text else value_length
        yield key, data[value:value + value_size], text, \
            (value + value_size + 3) & ~3, start + length
        start = (start + length + 3) & ~3


def version(data):
    lines = []
    for key, value, _, child, end in blocks(data, 0, len(data)):
        if key != 'VS_VERSION_INFO':
            continue
        numbers = struct.unpack_from('<IIIIII', value, 0)
        for name, high, low in (('FileVersion', numbers[2], numbers[3]),
                                ('ProductVersion', numbers[4], numbers[5])):
            lines.append('fixed %s %d.%d.%d.%d' % (
                name, high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF))
        for info, _, _, tables, info_end in blocks(data, child, end):
            if info != 'StringFileInfo':
                continue
            for _, _, _, strings, table_end in blocks(data, tables, info_end):
                for name, text, _, _, _ in blocks(data, strings, table_end):
                    lines.append('string %s %s' % (
                        name, text.decode('utf-16-le').rstrip('\0')))
    return '\n'.join(lines) + '\n'


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('version', 'manifest'):
        sys.exit(__doc__)
    with open(sys.argv[2], 'rb') as exe:
        pe = exe.read()
    if sys.argv[1] == 'version':
        sys.stdout.write(version(resource(pe, RT_VERSION)))
    else:
        sys.stdout.buffer.write(resource(pe, RT_MANIFEST))


main()
