# Writes the sample maps: one 9x27 level-style map in every tile-data encoding, same gids.
import base64, gzip, struct, zlib

W, H = 9, 27
heng = [0] * (W * H)
shu = [0] * (W * H)
# Line tiles near the bottom rows, as a level would use them; one horizontally flipped tile.
for x in range(2, 7):
    heng[(H - 1 - 4) * W + x] = 24
heng[(H - 1 - 2) * W + 3] = 25
heng[(H - 1 - 2) * W + 5] = 32 | 0x80000000
shu[(H - 1 - 3) * W + 2] = 26
shu[(H - 1 - 3) * W + 6] = 27
shu[(H - 1 - 0) * W + 4] = 35 | 0x40000000
shu[0] = 37  # a tile of the external tileset, top-left corner

def data(gids, enc):
    if enc == 'csv':
        rows = [','.join(str(g) for g in gids[r * W:(r + 1) * W]) for r in range(H)]
        return '  <data encoding="csv">\n' + ',\n'.join(rows) + '\n</data>\n'
    if enc == 'xml':
        return '  <data>\n' + ''.join('   <tile gid="%d"/>\n' % g if g else '   <tile/>\n' for g in gids) + '  </data>\n'
    raw = b''.join(struct.pack('<I', g) for g in gids)
    if enc == 'base64':
        return '  <data encoding="base64">\n   %s\n  </data>\n' % base64.b64encode(raw).decode()
    if enc == 'zlib':
        return '  <data encoding="base64" compression="zlib">\n   %s\n  </data>\n' % base64.b64encode(zlib.compress(raw)).decode()
    if enc == 'gzip':
        return '  <data encoding="base64" compression="gzip">\n   %s\n  </data>\n' % base64.b64encode(gzip.compress(raw, mtime=0)).decode()

OBJECTS = '''\
 <objectgroup id="3" name="obj">
  <object id="1" name="path" x="80" y="720">
   <polyline points="0,0 32,0 64,0 64,-32 0,-32"/>
  </object>
  <object id="2" name="noPoints" x="16" y="16">
   <polyline points=""/>
  </object>
 </objectgroup>
 <objectgroup id="4" name="objhide">
  <object id="3" name="pic" type="hidden" x="64.5" y="800" width="64" height="32">
   <properties>
    <property name="name" value="hideimg1"/>
    <property name="count" type="int" value="3"/>
    <property name="scale" type="float" value="0.47"/>
    <property name="shown" type="bool" value="true"/>
    <property name="note">two
lines</property>
   </properties>
  </object>
  <object id="4" name="zone" x="0" y="832">
   <polygon points="0,0 32,0 32,-32"/>
  </object>
 </objectgroup>
 <objectgroup id="5" name="objhelp">
  <object id="5" x="96" y="848">
   <properties>
    <property name="HelpFileName" value="help1.png"/>
   </properties>
   <polyline points="0,0 32,-32 64,-32"/>
  </object>
 </objectgroup>
'''

def write(name, enc):
    with open(name, 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
                'width="9" height="27" tilewidth="32" tileheight="32" infinite="0" nextlayerid="6" nextobjectid="6">\n')
        f.write(' <properties>\n  <property name="level" type="int" value="1"/>\n </properties>\n')
        f.write(' <tileset firstgid="1" name="lines" tilewidth="32" tileheight="32" tilecount="36" columns="6">\n'
                '  <image source="lines.png" width="192" height="192"/>\n </tileset>\n')
        f.write(' <tileset firstgid="37" source="extra.tsx"/>\n')
        f.write(' <layer id="1" name="heng" width="9" height="27">\n' + data(heng, enc) + ' </layer>\n')
        f.write(' <layer id="2" name="shu" width="9" height="27">\n' + data(shu, enc) + ' </layer>\n')
        f.write(OBJECTS)
        f.write('</map>\n')

for enc in ['csv', 'xml', 'base64', 'zlib', 'gzip']:
    write('level-%s.tmx' % enc, enc)
