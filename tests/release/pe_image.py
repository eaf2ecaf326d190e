"""The headers of a PE image, as the release checks read them: its data directories and the
file offset of a relative virtual address."""
import struct


class PeError(Exception):
    pass


class PeImage:
    IMPORT, RESOURCE, DELAY_IMPORT = 1, 2, 13

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic not in (0x10B, 0x20B):
            raise PeError(f"unknown optional header magic {magic:#x}")
        self.wide = magic == 0x20B
        self._directories = optional + (112 if self.wide else 96)
        table = optional + optional_size
        self._spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def directory(self, index):
        """(rva, size) of a data directory; (0, 0) where the image has none."""
        return struct.unpack_from("<II", self.data, self._directories + 8 * index)

    def offset(self, rva):
        for size, address, raw_size, raw in self._spans:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise PeError(f"RVA {rva:#x} lies in no section")

    def text(self, rva):
        """The 0-terminated ASCII text at rva."""
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")
