// Serves the web build's site folder on 127.0.0.1 as a phone would get it:
// each file precompressed (brotli where the browser asks for it, else
// gzip), the build's versioned files cached for good, the page, its service
// worker and its manifest asked for again each time.
//
//   node web/serve.mjs SITE_DIR [PORT]     (tools/web.sh serves with it)
//
// The browser test imports serve() and may point it at another folder
// (a new build) while it runs.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
};

// Which precompressed copy to send for an Accept-Encoding header.
function encodings(accept) {
  const offered = new Set((accept ?? '').split(',').map((s) => s.split(';')[0].trim().toLowerCase()));
  const out = [];
  if (offered.has('br')) out.push(['br', '.br']);
  if (offered.has('gzip')) out.push(['gzip', '.gz']);
  return out;
}

// `site.dir` may change while it serves; `site.sent` lists the last files
// sent; `site.refuse(name)`, when set, makes a file fail (a test's broken
// network).
export function serve(dir, port = 0) {
  const site = { dir: path.resolve(dir), sent: [], refuse: null };
  const server = http.createServer((req, res) => {
    let url;
    try {
      url = new URL(req.url, 'http://localhost');
    } catch {
      return res.writeHead(400).end();
    }
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch {
      return res.writeHead(400).end();
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(site.dir, path.normalize(name));
    if (!file.startsWith(site.dir + path.sep) || name.includes('\0')) return res.writeHead(403).end();
    if (req.method !== 'GET' && req.method !== 'HEAD') return res.writeHead(405).end();
    if (site.refuse && site.refuse(name)) return res.writeHead(503).end();
    let sendFile = file;
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Vary': 'Accept-Encoding',
      // A file named with the build's key never changes; the rest is asked for again.
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    for (const [enc, ext] of encodings(req.headers['accept-encoding'])) {
      if (fs.existsSync(file + ext)) {
        sendFile = file + ext;
        headers['Content-Encoding'] = enc;
        break;
      }
    }
    fs.stat(sendFile, (err, st) => {
      if (err || !st.isFile()) return res.writeHead(404).end();
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (site.sent.push({ name, bytes: st.size, encoding: headers['Content-Encoding'] ?? 'identity' }) > 1000) site.sent.shift();
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(sendFile).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(Object.assign(site, { server, port: server.address().port })));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const site = await serve(dir, Number(process.argv[3] ?? 8080));
  console.log(`Teller Day is served at http://127.0.0.1:${site.port}/ (Ctrl+C stops it)`);
}
